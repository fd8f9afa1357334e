// A small scene drawn headless: a floating text, a trail behind a moving object and a particle
// burst, each in its own colour and corner of the view; each must put its colour on the image.

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/util/AnimationText.h"
#include "framework/util/GameObjectExtensions.h"
#include "framework/util/TrailRendererHelper.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

ENGINE_TEMPLATE("RenderTestFloatingText", [](GameObject& go, const Engine::TemplateData&) {
    go.AddComponent<AnimationText>();
    auto* text = GameObject::Create("Text", &go)->AddComponent<TextRenderer>();
    text->style.fontSize = 4;
});

class PresentationRenderTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        std::string error;
        ASSERT_TRUE(Graphics::CreateOffscreenTarget(480, 270, error)) << error;
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        Graphics::ReleaseTarget();
        EngineFixture::TearDown();
    }
    // Pixels within a world rectangle whose colour is close to the wanted one.
    int CountNear(Vector2 min, Vector2 max, Color want) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!Graphics::target()->ReadPixels(rgba, w, h)) return -1;
        Vector2 a = camera->WorldToScreenPoint(min), b = camera->WorldToScreenPoint(max);
        int count = 0;
        for (int y = std::max(0, int(h - b.y)); y < std::min(h, int(h - a.y)); ++y)
            for (int x = std::max(0, int(a.x)); x < std::min(w, int(b.x)); ++x) {
                const uint8_t* p = &rgba[size_t(y * w + x) * 4];
                if (std::abs(p[0] / 255.0f - want.r) < 0.25f && std::abs(p[1] / 255.0f - want.g) < 0.25f &&
                    std::abs(p[2] / 255.0f - want.b) < 0.25f)
                    ++count;
            }
        return count;
    }
    Camera* camera = nullptr;
};

TEST_F(PresentationRenderTest, FloatingTextTrailAndBurstEachDraw) {
    // Floating text on the left, red.
    GameObject* text =
        GameObjectExtensions::SpawnFromPool(*Template::Find("RenderTestFloatingText"), "Common");
    ASSERT_NE(text, nullptr);
    text->transform().SetPosition({-18, 0});
    text->GetComponent<AnimationText>()->cachePos = {-18, 0};
    auto* label = text->GetComponentInChildren<TextRenderer>();
    label->text = "999";
    label->SetColor(Color::red());

    // A trail at the top, green, on an object that moves right every frame.
    auto* mover = GameObject::Create("mover");
    mover->transform().SetPosition({-5, 10});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 1;
    trail->startColor = trail->endColor = Color::green();
    trail->SetTime(2);
    mover->AddComponent<TrailRendererHelper>();

    // A particle burst on the right, blue.
    auto* burst = GameObject::Create("burst");
    burst->transform().SetPosition({18, -6});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.startLifetime = 5;
    ps->main.startSpeed = 0;
    ps->main.startSize = 1.5f;
    ps->main.startColor = Color::blue();
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, MinMaxFloat(40), 1, 0.01f, 1}};
    ps->shape.radius = 3;
    auto* particles = burst->AddComponent<ParticleSystemRenderer>();

    for (int i = 0; i < 20; ++i) {
        mover->transform().Translate({0.5f, 0});
        Frames(1);
    }
    EXPECT_GT(trail->pointCount(), 2u);
    EXPECT_EQ(particles->drawnCount(), 40);
    EXPECT_GT(CountNear({-24, -4}, {-12, 4}, Color::red()), 20);
    EXPECT_GT(CountNear({-6, 8}, {6, 12}, Color::green()), 100);
    EXPECT_GT(CountNear({12, -12}, {24, 0}, Color::blue()), 100);
    // Nothing of one colour strays into another's corner.
    EXPECT_EQ(CountNear({12, -12}, {24, 0}, Color::red()), 0);
}

}  // namespace
