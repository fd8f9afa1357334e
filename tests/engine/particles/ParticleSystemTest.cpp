/*
 * Emits small, fully determined groups of particles and compares their number, motion, look and
 * custom data with values worked out by hand. Most tests start from a helper that makes a one-shot
 * burst, change its settings, and then step the engine, since the particles appear when a step
 * runs. Particle data is read into a buffer with GetParticles and changes the system once it is
 * passed back with SetParticles. Time scale 0 or Simulate is used to separate the automatic step
 * from time moved by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // A one-shot burst of count particles living lifetime seconds, nothing over time.
    ParticleSystem* Burst(int count, float lifetime, bool playOnAwake = true) {
        // With playOnAwake the system starts by itself, otherwise Play is called here. Either way
        // the burst comes with the next step, so callers can still change the settings after this
        // returns. With the shape off and no speed, particles stay where they were emitted.
        auto* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 1;
        ps->main.startLifetime = lifetime;
        ps->main.startSpeed = 0;
        ps->main.playOnAwake = playOnAwake;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {ParticleBurst{0, MinMaxFloat(float(count)), 1, 0.01f, 1}};
        ps->shape.enabled = false;
        if (!playOnAwake) ps->Play();
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
    ParticleSystem* ps = Burst(12, 0.5f);
    // The burst is due at time 0 but needs one step to appear.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 12);
    // About 0.62 s have passed by now, more than the lifetime of 0.5 s. The system itself ends
    // later, once its duration of 1 s is over too.
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    Seconds(0.5f);  // past the duration, nothing left: stopped
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, RateBurstCyclesAndLooping) {
    auto* ps = GameObject::Create("rate")->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    // A lifetime far longer than the test means nothing dies, so the count equals the number
    // emitted.
    ps->main.startLifetime = 100;
    ps->emission.rateOverTime = 30;
    Seconds(1);
    // The tolerance of 1 allows for a particle that falls on the border between two frames.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    Seconds(1);  // looping goes on
    EXPECT_NEAR(ps->particleCount(), 60, 1);

    auto* cycles = Burst(5, 100);
    // Three cycles 0.1 s apart fire at 0, 0.1 and 0.2 s, giving 3 times 5 particles well within
    // the 0.5 s.
    cycles->emission.bursts[0].cycleCount = 3;
    cycles->emission.bursts[0].repeatInterval = 0.1f;
    Seconds(0.5f);
    EXPECT_EQ(cycles->particleCount(), 15);

    // The burst asks for 50, and maxParticles cuts it to 20.
    auto* capped = Burst(50, 100);
    capped->main.maxParticles = 20;
    Frames(1);
    EXPECT_EQ(capped->particleCount(), 20);
}

TEST_F(ParticleSystemTest, MovementSizeAndColourOverLife) {
    ParticleSystem* ps = Burst(1, 2);
    ps->main.startSpeed = 3;
    ps->main.startSize = 2;
    ps->main.startColor = Color(1, 1, 1, 1);
    ps->shape.enabled = true;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    // A cone without angle or radius sends the particle straight along the system's facing, so its
    // path can be calculated exactly.
    ps->shape.angle = 0;
    ps->shape.radius = 0;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}};
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.linear = {0, 1, 0};
    ps->Play();
    Frames(1);  // born
    // Half of the 2 s lifetime. Speed 3 gives x = 3, the extra velocity gives y = 1, size 2 times
    // the curve's 0.5 gives 1, and green is halfway from 1 to 0.
    Seconds(1);
    // Longer than needed on purpose: the return value tells how many entries were filled.
    std::vector<Particle> particles(4);
    ASSERT_EQ(ps->GetParticles(particles), 1);
    const Particle& p = particles[0];
    EXPECT_NEAR(p.position.x, 3, 0.01f);  // along +x, the system's facing
    EXPECT_NEAR(p.position.y, 1, 0.01f);
    EXPECT_NEAR(p.totalVelocity().y, 1, 1e-5f);
    EXPECT_NEAR(p.remainingLifetime, 1, 0.01f);
    EXPECT_NEAR(p.GetCurrentSize(*ps), 1, 0.02f);
    EXPECT_NEAR(p.GetCurrentColor(*ps).g, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, SimulationSpaces) {
    ParticleSystem* local = Burst(1, 5, false);
    ParticleSystem* world = Burst(1, 5, false);
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    local->transform().SetPosition({10, 0});
    world->transform().SetPosition({10, 0});
    // Both particles are born at x = 10 before the systems move to 20, so the simulation space
    // alone decides where each one is afterwards.
    Frames(1);
    local->transform().SetPosition({20, 0});
    world->transform().SetPosition({20, 0});
    std::vector<Particle> p(1);
    local->GetParticles(p);
    EXPECT_FLOAT_EQ(local->SimulationToWorld(p[0].position).x, 20);  // local particles move with the system
    world->GetParticles(p);
    EXPECT_FLOAT_EQ(world->SimulationToWorld(p[0].position).x, 10);  // world particles stay where emitted
    EXPECT_FLOAT_EQ(p[0].position.x, 10);

    auto* space = GameObject::Create("space");
    space->transform().SetPosition({5, 5});
    ParticleSystem* custom = Burst(1, 5, false);
    custom->main.simulationSpace = ParticleSystemSimulationSpace::Custom;
    custom->main.customSimulationSpace = space;
    Frames(1);
    custom->GetParticles(p);
    // The system stands at the origin, which is (-5, -5) seen from a space placed at (5, 5).
    // Converting back to world gives 0 again.
    EXPECT_FLOAT_EQ(p[0].position.x, -5);
    EXPECT_FLOAT_EQ(custom->SimulationToWorld(p[0].position).y, 0);
}

// Emitting into world space, a system mirrored by its own or a parent's negative scale emits
// mirrored; turned, it emits turned; its scale never changes the start speed.
TEST_F(ParticleSystemTest, AMirroredSystemEmitsMirroredAtItsStartSpeed) {
    // Pairs the scales of holder and system and a rotation with the direction expected in world
    // space.
    struct Case {
        Vector2 parentScale, ownScale;
        float rotation;
        Vector2 direction;
    };
    // A mirror on either object turns +x into -x, and two mirrors cancel out. The scales of 3 and
    // 2 check the speed, which must remain 4 and not become 12 or 8. A turn of 90 degrees sends
    // the particle along +y.
    for (Case c : {Case{{1, 1}, {1, 1}, 0, {1, 0}}, Case{{-1, 1}, {1, 1}, 0, {-1, 0}},
                   Case{{1, 1}, {-3, 3}, 0, {-1, 0}}, Case{{-1, 1}, {-1, 1}, 0, {1, 0}},
                   Case{{2, 2}, {1, 1}, 90, {0, 1}}}) {
        auto* parent = GameObject::Create("holder");
        parent->transform().SetLocalScale(c.parentScale);
        ParticleSystem* ps = Burst(1, 5, false);
        ps->main.startSpeed = 4;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->shape.enabled = true;
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        ps->shape.angle = 0;
        ps->shape.radius = 0;
        ps->gameObject().SetParent(parent, false);
        // Set after parenting, so both values are relative to the holder, and before the frame
        // that emits.
        ps->transform().SetLocalScale(c.ownScale);
        ps->transform().SetLocalRotation(c.rotation);
        Frames(1);
        std::vector<Particle> p(1);
        ASSERT_EQ(ps->GetParticles(p), 1);
        EXPECT_NEAR(p[0].velocity.x, 4 * c.direction.x, 1e-4) << c.parentScale.x << " " << c.ownScale.x;
        EXPECT_NEAR(p[0].velocity.y, 4 * c.direction.y, 1e-4) << c.parentScale.x << " " << c.ownScale.x;
    }
}

TEST_F(ParticleSystemTest, BulkReadAndWriteWithCustomData) {
    ParticleSystem* ps = Burst(4, 1);
    Frames(1);
    // Sized to the maximum, so the buffer fits whatever number is alive; n says how many entries
    // count.
    std::vector<Particle> particles(ps->main.maxParticles);
    std::vector<Vector4> data;
    int n = ps->GetParticles(particles);
    ASSERT_EQ(n, 4);
    // The empty list is grown to one entry per particle, which the loops below rely on.
    ASSERT_EQ(ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom2), 4);
    for (const Vector4& d : data) EXPECT_EQ(d, Vector4{});  // new particles carry zeros
    // Numbers the particles from 1 to 4 so that each can be recognized after one is removed.
    for (int i = 0; i < 4; ++i) data[i] = Vector4{float(i + 1), 0, 0, 0};
    ps->SetCustomParticleData(data, ParticleSystemCustomData::Custom2);

    // Ending particle 1 removes it at the next step; the others keep their data, in order.
    particles[1].remainingLifetime = 0;
    // Marks the particle that carries the number 3, to check that position and custom data stay
    // together.
    particles[2].position = {7, 7, 0};
    ps->SetParticles(particles, n);
    Frames(1);
    n = ps->GetParticles(particles);
    ASSERT_EQ(n, 3);
    ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom2);
    // The numbers 1, 3 and 4 are left. Particle 3 moved from index 2 to 1, and the position of 7
    // moved with it.
    EXPECT_EQ(data[0].x, 1);
    EXPECT_EQ(data[1].x, 3);
    EXPECT_EQ(data[2].x, 4);
    EXPECT_FLOAT_EQ(particles[1].position.x, 7);
    ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom1);
    EXPECT_EQ(data[1].x, 0);  // the streams are separate
}

TEST_F(ParticleSystemTest, EndedParticlesGoEvenAtTimeScaleZero) {
    ParticleSystem* ps = Burst(2, 5);
    Frames(1);
    // With the clock stopped no particle ages, so the one set to 0 by hand is the only one that
    // can go.
    Time::SetTimeScale(0);
    std::vector<Particle> particles(2);
    ps->GetParticles(particles);
    particles[0].remainingLifetime = 0;
    ps->SetParticles(particles, 2);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 1);
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, SimulateRunsByHandAndPausesTheAutomaticStep) {
    Time::SetTimeScale(0);
    ParticleSystem* ps = Burst(3, 1, false);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0);  // scaled time stands still
    // The last argument restarts the system, so the 0.1 s begin at time 0 and include the burst.
    // The calls below pass false and carry on from there.
    ps->Simulate(0.1f, true, true);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->isPaused());
    ps->Simulate(0.5f, true, false);
    std::vector<Particle> p(3);
    ps->GetParticles(p);
    // 0.1 s and 0.5 s of the 1 s lifetime are used up. Another 0.5 s makes 1.1 s, and the
    // particles are gone.
    EXPECT_NEAR(p[0].remainingLifetime, 0.4f, 0.03f);
    ps->Simulate(0.5f, true, false);
    EXPECT_EQ(ps->particleCount(), 0);

    Time::SetTimeScale(1);
    // Simulate left the system paused; Play returns it to the automatic step.
    ps->Play();
    Frames(1);
    EXPECT_FALSE(ps->isPaused());

    // Stop and clear, and a child system follows its parent.
    ParticleSystem* parent = Burst(2, 5);
    auto* child = GameObject::Create("child", &parent->gameObject())->AddComponent<ParticleSystem>();
    // The copied settings make the child emit the same burst of 2, with loop off and a lifetime of
    // 5 s.
    child->main = parent->main;
    child->emission = parent->emission;
    Frames(1);
    EXPECT_EQ(child->particleCount(), 2);
    // The true extends the stop to child systems. The count is 0 without another frame, so the
    // clearing happens within the call.
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
}

}  // namespace
