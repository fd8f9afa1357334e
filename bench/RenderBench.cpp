// Drawing one frame offscreen (the software renderer): 2,000 shapes in the world and 200 text
// labels on a canvas, with the labels' texts unchanged or changed every frame. The frame's rows are
// drawn on worker threads, so the time is the wall clock's.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchBoot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

void BM_RenderShapesAndLabels(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    std::string error;
    if (!Graphics::CreateOffscreenTarget(int(state.range(0)), int(state.range(0)) * 9 / 16, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    const ShapeKind kinds[] = {ShapeKind::Circle, ShapeKind::Box, ShapeKind::Capsule, ShapeKind::Triangle,
                               ShapeKind::Star};
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = GameObject::Create("Shape");
        o->transform().SetPosition({(float(i % 50) - 25) * 1.05f, (float(i / 50) - 20) * 0.7f});
        o->transform().SetLocalRotation(float(i * 13 % 360));
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite.shape = kinds[i % 5];
        s->sprite.size = {0.8f, 0.6f};
        s->sprite.color = Color(float(i % 7) / 7, float(i % 11) / 11, 0.6f, 1);
        s->sprite.outlineWidth = i % 3 == 0 ? 0.05f : 0;
        s->sortingOrder = i % 4;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<Text*> labels;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("Label", canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta({180, 50});
        r->SetAnchoredPosition({(float(i % 10) - 4.5f) * 190, (float(i / 10) - 9.5f) * 52});
        auto* t = o->AddComponent<Text>();
        t->fontSize = 28;
        t->SetText("<b>x" + std::to_string(i * 37) + "</b> coins");
        labels.push_back(t);
    }
    bool changing = state.range(1) != 0;
    Graphics::RenderFrame();  // warm: glyphs packed, buffers sized
    int frame = 0;
    std::string text;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            for (size_t i = 0; i < labels.size(); ++i) {
                text = "x";
                text += std::to_string(frame + int(i));
                labels[i]->SetText(text);
            }
        }
        Graphics::RenderFrame();
    }
    state.SetItemsProcessed(state.iterations() * 2200);
    Graphics::ReleaseTarget();
    Application::Shutdown();
}
// Target width (16:9), labels changing every frame (1) or not (0).
BENCHMARK(BM_RenderShapesAndLabels)
    ->Args({1280, 0})
    ->Args({1920, 0})
    ->Args({1920, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
