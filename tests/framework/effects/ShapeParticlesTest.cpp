// The vector-shape particle effects: values over a particle's life, discs and polygons drawn at the
// particle's size, a particle system mirrored slot by slot, and self-emitting bursts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "framework/effects/ParticleShapeFX.h"
#include "framework/effects/ShapeFX.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;
using namespace ZentrikEngine;
using Dovrelle::Emberline::ParticleEventDispatcher;

class ShapeParticlesTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
};

TEST_F(ShapeParticlesTest, AValueRunsFromItsStartAtBirthToItsEndAtDeathAlongTheCurve) {
    FloatControllerConfig config;
    config.start = {2, 2};
    config.end = {0, 0};
    FloatInstanceData data = config.NewData();
    struct Case {
        float n, want;
    };
    for (Case c : {Case{1, 2}, {0.5f, 1}, {0, 0}, {0.75f, 2 - 2 * (3 * 0.0625f - 2 * 0.015625f)}})
        EXPECT_NEAR(data.Evaluate(c.n), c.want, 1e-4) << c.n;

    // Each particle draws its own start and end from the ranges, sharing the curve.
    config.start = {1, 3};
    config.end = {10, 20};
    for (int i = 0; i < 50; ++i) {
        FloatInstanceData d = config.NewData();
        EXPECT_GE(d.start, 1);
        EXPECT_LE(d.start, 3);
        EXPECT_GE(d.end, 10);
        EXPECT_LE(d.end, 20);
        EXPECT_EQ(d.curve, config.curve);
    }
    EXPECT_FLOAT_EQ(FloatControllerConfig::Value(4).NewData().Evaluate(0.3f), 4);
}

TEST_F(ShapeParticlesTest, ControllersAreReadFromDataByType) {
    nlohmann::json holder = {{"shapeController",
                              {{"type", "DiscController"},
                               {"radiusOverLifeTime", {{"start", {0.5, 0.5}}, {"end", {2, 2}}}},
                               {"blendMode", "Additive"}}}};
    ShapeEffectMain main;
    auto source = std::make_shared<FieldReader::Source>();
    source->file = "test";
    FieldReader reader(holder, source);
    reader("shapeController", main.shapeController);
    auto* disc = dynamic_cast<DiscController*>(main.shapeController.get());
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->blendMode, ShapeBlendMode::Additive);
    EXPECT_FLOAT_EQ(disc->radiusOverLifeTime.start.x, 0.5f);
    EXPECT_FLOAT_EQ(disc->radiusOverLifeTime.end.y, 2);
    EXPECT_FLOAT_EQ(disc->angleEnd.start.x, 30);  // unread fields keep their defaults
}

// Frames drawn offscreen: 480 x 270 pixels showing 6 world units high, 45 pixels per unit.
class ShapeRenderTest : public ShapeParticlesTest {
protected:
    void SetUp() override {
        ShapeParticlesTest::SetUp();
        std::string error;
        ASSERT_TRUE(Graphics::CreateOffscreenTarget(480, 270, error)) << error;
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
        camera->orthographicSize = 3;
    }
    void TearDown() override {
        Graphics::ReleaseTarget();
        ShapeParticlesTest::TearDown();
    }
    static int LitPixels() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!Graphics::target()->ReadPixels(rgba, w, h)) return -1;
        int count = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > 128) ++count;
        return count;
    }
    // A still, long-lived world-space system at the origin that emits when told, mirrored by a
    // shape effect on its object.
    ParticleShapeFX* Mirror(std::shared_ptr<ShapeEmissionController> controller, Vector2 scale = {1, 1},
                            float startSize = 1) {
        GameObject* go = GameObject::Create("emitter");
        go->SetActive(false);
        go->transform().SetLocalScale(scale);
        ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        ps->main.startSize = MinMaxFloat(startSize);
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0;
        ps->shape.enabled = false;
        dispatcher = go->AddComponent<ParticleEventDispatcher>();
        auto* fx = go->AddComponent<ParticleShapeFX>();
        fx->shapeController = std::move(controller);
        go->SetActive(true);
        return fx;
    }
    Camera* camera = nullptr;
    ParticleSystem* ps = nullptr;
    ParticleEventDispatcher* dispatcher = nullptr;
};

TEST_F(ShapeRenderTest, DefaultDiscsDrawAtRadiusOneTimesTheParticleSizeAndPiesSpanThirtyDegrees) {
    const float ppu = 45, full = PI * ppu * ppu;
    struct Case {
        DiscController::DiscType type;
        Vector2 scale;
        float startSize;
        float wantPixels;
    };
    for (Case c : {Case{DiscController::DiscType::Disc, {1, 1}, 1, full},
                   {DiscController::DiscType::Disc, {1, 1}, 1.5f, full * 2.25f},
                   {DiscController::DiscType::Disc, {2, 1}, 1, full * 4},  // the x scale for every axis
                   {DiscController::DiscType::Pie, {1, 1}, 1, full / 12},
                   // An arc of that band over 30 degrees, with its two round caps (a disc of 0.5).
                   {DiscController::DiscType::Arc, {1, 1}, 1, ppu * ppu * (2 * PI / 12 + PI * 0.25f)},
                   // A ring of thickness 1 at radius 1: the band from 0.5 to 1.5.
                   {DiscController::DiscType::Ring, {1, 1}, 1, PI * ppu * ppu * (2.25f - 0.25f)}}) {
        auto disc = std::make_shared<DiscController>();
        disc->type = c.type;
        ParticleShapeFX* fx = Mirror(disc, c.scale, c.startSize);
        ps->Emit(1);
        Frames(2);
        ASSERT_TRUE(fx->IsPlaying());
        int lit = LitPixels();
        EXPECT_NEAR(lit, c.wantPixels, c.wantPixels * 0.06f) << int(c.type) << " size " << c.startSize;
        GameObject::Destroy(&fx->gameObject());
        Frames(2);
        EXPECT_EQ(LitPixels(), 0);
    }
}

TEST_F(ShapeRenderTest, APolygonParticleScalesItsRadiusAndThicknessByItsSize) {
    // A hollow square: radius and band both follow the particle's size, so its area grows with the
    // square of the size, and it is hollow (far less than the filled square).
    int lit[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto polygon = std::make_shared<RegularPolygonController>();
        polygon->sectorCountOverLifeTime = FloatControllerConfig::Value(4);
        polygon->radiusOverLifeTime = FloatControllerConfig::Value(1);
        polygon->thicknessOverLifeTime = FloatControllerConfig::Value(0.2f);
        ParticleShapeFX* fx = Mirror(polygon, {1, 1}, i == 0 ? 1.0f : 2.0f);
        fx->shapeType = ShapeType::RegularPolygon;
        ps->Emit(1);
        Frames(2);
        lit[i] = LitPixels();
        GameObject::Destroy(&fx->gameObject());
        Frames(2);
    }
    EXPECT_GT(lit[0], 0);
    EXPECT_NEAR(float(lit[1]) / float(lit[0]), 4.0f, 0.4f);
    EXPECT_LT(lit[1], 8 * 45 * 45 / 2);  // the filled square of radius 2 is 8 square units
}

TEST_F(ShapeRenderTest, MirroredSlotsFollowBirthsDeathsAndTheSystemStopping) {
    auto disc = std::make_shared<DiscController>();
    ParticleShapeFX* fx = Mirror(disc);
    fx->maxParticle = 3;
    EXPECT_FALSE(fx->IsPlaying());
    ps->Emit(5);  // two more than the slots: those are not mirrored
    Frames(1);
    EXPECT_EQ(fx->dirty, 3);
    EXPECT_TRUE(fx->IsPlaying());
    int alive = 0;
    for (const ParticleInfo& p : fx->PSS()) {
        alive += p.Alive;
        EXPECT_FLOAT_EQ(p.lifeTime, 10);
    }
    EXPECT_EQ(alive, 3);

    // A death of a particle that was not mirrored changes nothing; every mirrored death counts down.
    Dovrelle::Emberline::ParticleDeathInfo unknown;
    unknown.particleID = 999;
    fx->Death(unknown);
    EXPECT_EQ(fx->dirty, 3);

    ps->Clear();
    Frames(2);
    EXPECT_EQ(fx->dirty, 0);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(LitPixels(), 0);

    // Ids start again at 1 once nothing is tracked: the new particles find their own slots.
    ps->Emit(1);
    Frames(1);
    EXPECT_EQ(fx->dirty, 1);
    ps->Clear();
    Frames(2);
    EXPECT_EQ(fx->dirty, 0);

    // Disabled: cleared and no longer hearing the dispatcher.
    ps->Emit(1);
    Frames(1);
    fx->SetEnabled(false);
    EXPECT_EQ(fx->dirty, 0);
    ps->Emit(1);
    Frames(1);
    EXPECT_EQ(fx->dirty, 0);
}

TEST_F(ShapeParticlesTest, EditorValidationMatchesTheControllerToTheShapeType) {
    GameObject* go = GameObject::Create("fx");
    auto* fx = go->AddComponent<ParticleShapeFX>();
    fx->shapeType = ShapeType::RegularPolygon;
    fx->OnValidate();
    EXPECT_NE(dynamic_cast<RegularPolygonController*>(fx->shapeController.get()), nullptr);
    auto kept = fx->shapeController;
    fx->OnValidate();
    EXPECT_EQ(fx->shapeController, kept);
    fx->shapeType = ShapeType::Disc;
    fx->OnValidate();
    EXPECT_NE(dynamic_cast<DiscController*>(fx->shapeController.get()), nullptr);
}

// Emitters stepped by hand, as the draw step of one camera would.
class ShapeEmitterTest : public ShapeParticlesTest {
protected:
    ShapeFX* Make(float spawnOverTime, std::vector<EmissionShapeModule::Burst> bursts) {
        fx = GameObject::Create("shapes")->AddComponent<ShapeFX>();
        ShapeEffectMain main;
        main.lifeTime = {60, 60};
        main.emissionModule.spawnOverTime = spawnOverTime;
        main.emissionModule.bursts = std::move(bursts);
        main.shapeController = std::make_shared<RegularPolygonController>();
        fx->mains.push_back(std::move(main));
        return fx;
    }
    int Alive() const {
        int n = 0;
        for (const ParticleInfo& p : fx->mains[0].pss) n += p.Alive;
        return n;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (fx->IsPlaying()) fx->mains[0].DrawShape();
        }
    }
    ShapeFX* fx = nullptr;
};

TEST_F(ShapeEmitterTest, ABurstEntryFiresItsLoopsApartWithCountsBelowTheMaximum) {
    EmissionShapeModule::Burst burst;
    burst.loop = {3, 4};
    burst.count = {2, 5};
    burst.intervalRepeatTime = 0.5f;
    Make(0, {burst});  // no rate: only the burst spawns
    fx->Play();
    std::vector<int> sizes;
    int last = Alive();
    sizes.push_back(last);  // the first fires on Play
    for (int frame = 0; frame < 150; ++frame) {
        Step(1);
        if (Alive() != last) {
            sizes.push_back(Alive() - last);
            last = Alive();
        }
    }
    ASSERT_EQ(sizes.size(), 3u);
    for (int s : sizes) {
        EXPECT_GE(s, 2);
        EXPECT_LE(s, 4);
    }
    // Self-emitted particles draw at size 1 inside the spawn circle.
    for (const ParticleInfo& p : fx->mains[0].pss) {
        if (!p.Alive) continue;
        EXPECT_FLOAT_EQ(p.size.x, 1);
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 1.0f + 1e-5f);
    }
}

TEST_F(ShapeEmitterTest, TheRateSpawnsOverTimeAndParticlesAgeOutUntilStopped) {
    Make(10, {});
    fx->mains[0].lifeTime = {1, 1};
    fx->Play();
    EXPECT_EQ(Alive(), 0);
    Step(60);  // one second at 10 a second, each living one second
    EXPECT_NEAR(Alive(), 10, 1);
    fx->Stop();
    int held = Alive();
    Step(120);
    EXPECT_EQ(Alive(), held);  // nothing spawns or ages while stopped
    fx->Play();                // starts with empty slots
    EXPECT_EQ(Alive(), 0);
    fx->mains[0].emissionModule.spawnOverTime = 0;
    fx->Play();
    Step(120);
    EXPECT_EQ(Alive(), 0);
}

}  // namespace
