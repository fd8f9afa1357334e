// A particle system drawn as vector shapes: a steady stream of discs (born and dying at the same
// rate) mirrored slot by slot by a ParticleShapeFX, at 300 and 3,000 live particles. One frame
// steps the system, runs the dispatcher's pass (a birth, a refresh or a death per particle) and
// draws every live slot offscreen. per_object_ns is the frame's cost per live particle and is to
// stay flat from 300 to 3,000.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchBoot.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "framework/effects/ParticleShapeFX.h"

namespace {

void BM_ShapeParticlesFrame(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    std::string error;
    if (!Engine::Graphics::CreateOffscreenTarget(960, 540, error)) {
        state.SkipWithError(error.c_str());
        Engine::Application::Shutdown();
        return;
    }
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->orthographicSize = 5;
    const int count = int(state.range(0));
    Engine::GameObject* go = Engine::GameObject::Create("stream");
    go->SetActive(false);
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->main.maxParticles = count;
    ps->main.startLifetime = 1;
    ps->main.startSpeed = Engine::MinMaxFloat(1, 4);
    ps->main.startSize = 0.1f;
    ps->emission.rateOverTime = float(count);
    ps->shape.radius = 2;
    go->AddComponent<Dovrelle::Emberline::ParticleEventDispatcher>();
    auto* fx = go->AddComponent<ZentrikEngine::ParticleShapeFX>();
    fx->maxParticle = count;
    auto disc = std::make_shared<ZentrikEngine::DiscController>();
    disc->type = ZentrikEngine::DiscController::DiscType::Ring;
    disc->thicknessOverLifeTime = ZentrikEngine::FloatControllerConfig::Value(0.02f);
    fx->shapeController = disc;
    go->SetActive(true);
    for (int i = 0; i < 90; ++i) Engine::Runtime::Frame(1 / 60.0f);  // warm: the stream is full
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Engine::Runtime::Frame(1 / 60.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["particles"] = double(fx->dirty);
    state.counters["per_object_ns"] =
        fx->dirty > 0 ? seconds * 1e9 / double(state.iterations()) / double(fx->dirty) : 0;
    Engine::Graphics::ReleaseTarget();
    Engine::Application::Shutdown();
}

}  // namespace

BENCHMARK(BM_ShapeParticlesFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond)->UseRealTime();
