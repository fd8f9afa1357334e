#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/particles/CT_LivedTime.h"
#include "combat/particles/CT_TravelDistance.h"
#include "combat/particles/EH_HomingTarget.h"
#include "combat/particles/EH_HomingTargetPoint.h"
#include "combat/particles/EH_JumpTarget.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/particles/ParticleSteering.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Dovrelle::Emberline;
using GRV::Scripts::Core::GRVUltis;

namespace {

// A world-space system that emits only when told, with particles that fly at the velocity the test
// gives them. The handler under test is added to the emitter and bound to a trigger before set-up.
class SteeringHandlersTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    template <class H>
    H* Make() {
        emitter = GameObject::Create("emitter");
        emitter->SetActive(false);
        ps = emitter->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100;
        ps->main.startSpeed = 0;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0;
        ps->shape.enabled = false;
        d = emitter->AddComponent<ParticleEventDispatcher>();
        return emitter->AddComponent<H>();
    }
    // Binds call to a trigger every particle evaluates in every pass, and starts the emitter.
    void Steer(ParticleConditionalEvent::Fn call) {
        d->globalTriggers.push_back(std::make_shared<EventTrigger>(EventTriggerType::Frame,
                                                                   EventTriggerMode::Repeat, 0, 0, 0, 0,
                                                                   nullptr, std::move(call), "steer", 0));
        emitter->SetActive(true);
    }
    // Emits particles at the given places and velocities and runs their birth pass.
    void Launch(const std::vector<std::pair<Vector3, Vector3>>& placesAndVelocities) {
        const int before = ps->particleCount();
        ps->Emit(int(placesAndVelocities.size()));
        std::vector<Particle> all(size_t(ps->particleCount()));
        ps->GetParticles(all);
        for (size_t i = 0; i < placesAndVelocities.size(); ++i) {
            all[size_t(before) + i].position = placesAndVelocities[i].first;
            all[size_t(before) + i].velocity = placesAndVelocities[i].second;
        }
        ps->SetParticles(all, int(all.size()));
        Frames(1);
    }
    Particle At(int i) const {
        std::vector<Particle> all(size_t(ps->particleCount()));
        ps->GetParticles(all);
        return all[size_t(i)];
    }
    static GameObject* Target(Vector2 at) {
        GameObject* t = GameObject::Create("target");
        t->transform().SetPosition(at);
        return t;
    }

    GameObject* emitter = nullptr;
    ParticleSystem* ps = nullptr;
    ParticleEventDispatcher* d = nullptr;
};

// The speed follows the angle to the target: maxSpeed flying at it, maxSpeed x minSpeed flying away.
TEST_F(SteeringHandlersTest, AHomingParticleSlowsInTurnsByMinSpeed) {
    struct Case {
        float minSpeed;
        Vector3 velocity;
        float speed;
    };
    for (Case c : {Case{1, {-4, 0, 0}, 4}, Case{0.5f, {-4, 0, 0}, 2}, Case{0.5f, {0, 4, 0}, 3}}) {
        auto* h = Make<EH_HomingTarget>();
        h->minSpeed = c.minSpeed;
        h->AddTarget(Target({100, 0}));
        Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
        Launch({{{0, 0, 0}, c.velocity}});
        Frames(1);
        EXPECT_NEAR(At(0).velocity.Magnitude(), c.speed, 1e-2f) << c.minSpeed;  // it moved a little meanwhile
        GameObject::Destroy(emitter);
        Frames(1);
    }
}

// maxSpeed is the fastest speed the component has seen: a slow particle steered after a fast one
// flies as fast, and a custom homing speed is a floor for every particle.
TEST_F(SteeringHandlersTest, HomingSpeedIsTheFastestSeenOrTheCustomSpeed) {
    for (bool custom : {false, true}) {
        auto* h = Make<EH_HomingTarget>();
        h->customHomingSpeed = custom;
        h->AddTarget(Target({100, 0}));
        Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
        Launch({{{0, 0, 0}, {8, 0, 0}}, {{0, 1, 0}, {2, 0, 0}}});
        Frames(1);
        const float expected = custom ? 10.0f : 8.0f;
        EXPECT_NEAR(At(0).velocity.Magnitude(), expected, 1e-4f) << custom;
        EXPECT_NEAR(At(1).velocity.Magnitude(), expected, 1e-4f) << custom;
        EXPECT_FLOAT_EQ(h->maxSpeed, expected);
        GameObject::Destroy(emitter);
        Frames(1);
    }
}

TEST_F(SteeringHandlersTest, AHomingParticleTurnsAtItsRateUntilItPointsAtTheTarget) {
    auto* h = Make<EH_HomingTarget>();
    h->angleChangingSpeed = 90;
    GameObject* target = Target({1000, 0});
    h->AddTarget(target);
    Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
    Launch({{{0, 0, 0}, {0, 1, 0}}});
    auto angleToTarget = [&] {
        const Particle p = At(0);
        return Steering::AngleDegrees(Vector3(target->transform().position()) - p.position, p.velocity);
    };
    Seconds(0.5f);
    EXPECT_NEAR(angleToTarget(), 45, 2);
    Seconds(0.55f);
    EXPECT_LT(angleToTarget(), 0.5f);
    EXPECT_NEAR(At(0).velocity.Magnitude(), 1, 1e-4f);
    // The particle record faces its flight: the look rotation of +x with the world's up.
    EXPECT_NEAR(At(0).rotation3D.y, 90, 0.5f);

    // A target the radar takes away stops the steering: the particle keeps its last velocity.
    target->transform().SetPosition({0, -1000});
    h->RemoveTarget(target);
    const Vector3 before = At(0).velocity;
    Seconds(0.5f);
    EXPECT_EQ(At(0).velocity, before);
}

// The turning budget grows by the turn rate in radians a second; once it reaches limitAngle the
// particle counts as arrived in every pass and is no longer turned.
TEST_F(SteeringHandlersTest, ASpentTurningBudgetEndsTheSteeringAsAnArrival) {
    auto* h = Make<EH_HomingTarget>();
    h->angleChangingSpeed = 180;
    h->limitAngle = 3.14159265f * 0.5f;  // half a second of budget
    int arrivals = 0;
    h->OnReachTarget.AddListener([&](ParticleConditionalInfo&) { ++arrivals; });
    h->AddTarget(Target({0, -1000}));
    Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
    Launch({{{0, 0, 0}, {1, 0, 0}}});
    Seconds(0.45f);
    EXPECT_EQ(arrivals, 0);
    Seconds(0.1f);
    const Vector3 turned = At(0).velocity;
    EXPECT_GT(arrivals, 0);
    const int soFar = arrivals;
    Frames(10);
    EXPECT_EQ(arrivals, soFar + 10);
    EXPECT_EQ(At(0).velocity, turned);
    auto budget =
        std::dynamic_pointer_cast<EH_HomingTarget::ParticleRotateData>(d->GetClientDataByKey(1, "Angle"));
    ASSERT_NE(budget, nullptr);
    EXPECT_GE(budget->angle, h->limitAngle);
}

TEST_F(SteeringHandlersTest, AParticleThatReachesItsTargetEndsWhenAskedAndIsHeard) {
    for (bool kill : {true, false}) {
        auto* h = Make<EH_HomingTarget>();
        h->killParticleOnReachTarget = kill;
        int arrivals = 0;
        h->OnReachTarget.AddListener([&](ParticleConditionalInfo&) { ++arrivals; });
        h->AddTarget(Target({1, 0}));
        Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
        Launch({{{0, 0, 0}, {10, 0, 0}}});
        Seconds(0.2f);
        EXPECT_GE(arrivals, 1) << kill;
        EXPECT_EQ(ps->particleCount(), kill ? 0 : 1) << kill;
        EXPECT_EQ(d->GetNumParticlesAlive(), kill ? 0 : 1) << kill;
        GameObject::Destroy(emitter);
        Frames(1);
    }
}

// The point homer heads for the point locked last; the first arrival of any of its particles stops
// the steering of all of them until LockPoint is called again.
TEST_F(SteeringHandlersTest, ThePointHomerStopsAtTheFirstArrivalUntilLockedAgain) {
    auto* h = Make<EH_HomingTargetPoint>();
    h->angleChangingSpeed = 3600;
    int arrivals = 0;
    h->OnReachTarget.AddListener([&](ParticleConditionalInfo&) { ++arrivals; });
    GameObject* target = Target({1, 0});
    h->AddTarget(target);
    Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
    Launch({{{0, 0, 0}, {10, 0, 0}}, {{0, 5, 0}, {0, 10, 0}}});
    Frames(2);
    EXPECT_FALSE(h->startTarget);  // not locked yet: nothing steers
    EXPECT_EQ(At(1).velocity, (Vector3{0, 10, 0}));

    target->transform().SetPosition({3, 0});
    h->LockPoint();
    EXPECT_EQ(h->point, (Vector3{3, 0, 0}));
    Seconds(0.3f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(h->startTarget);
    const Vector3 after = At(1).velocity;
    Frames(5);
    EXPECT_EQ(At(1).velocity, after);  // steering stopped for the other particle too

    target->transform().SetPosition({3, 20});
    h->LockPoint();
    Frames(1);
    EXPECT_NE(At(1).velocity, after);
    // A removed target leaves the locked point alone.
    h->RemoveTarget(target);
    EXPECT_EQ(h->point, (Vector3{3, 20, 0}));
}

TEST_F(SteeringHandlersTest, AJumpingParticleFliesAnArcToTheLockedPointAndArrivesFromThenOn) {
    auto* h = Make<EH_JumpTarget>();
    h->autoRegister = true;
    h->timeJump = 1;
    int arrivals = 0;
    h->OnReachTarget.AddListener([&](ParticleConditionalInfo&) { ++arrivals; });
    h->AddTarget(Target({10, 0}));
    Steer([h](ParticleConditionalInfo& info) { h->MoveToTarget(info); });
    Launch({{{0, 0, 0}, {0, 0, 0}}});
    Frames(1);  // the first steering pass: at its birth point
    EXPECT_NEAR(At(0).position.x, 0, 1e-4f);
    EXPECT_NEAR(At(0).position.y, 0, 1e-4f);
    Frames(30);  // 0.5 s of steering: the top of the arc
    EXPECT_NEAR(At(0).position.x, 5, 1e-3f);
    EXPECT_NEAR(At(0).position.y, 5, 1e-3f);
    EXPECT_EQ(arrivals, 0);
    Frames(30);  // 1 s: landed
    EXPECT_NEAR(At(0).position.x, 10, 0.2f);
    EXPECT_NEAR(At(0).position.y, 0, 0.2f);
    Frames(5);
    EXPECT_GE(arrivals, 5);

    // The birth point is the particle's own "Jump" record.
    auto jump = std::dynamic_pointer_cast<EH_JumpTarget::ParticleJumpData>(d->GetClientDataByKey(1, "Jump"));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->spawnPos, (Vector2{0, 0}));
}

TEST_F(SteeringHandlersTest, TheLivedTimeEvaluatorComparesTheParticlesAge) {
    struct Case {
        GRVUltis::CompareMethod method;
        int fires;  // of 30 passes after a birth at age 0
    };
    for (Case c :
         {Case{GRVUltis::CompareMethod::GreaterThan, 24}, Case{GRVUltis::CompareMethod::EqualTo, 0}}) {
        auto* e = Make<CT_LivedTime>();
        e->compareMethod = c.method;
        e->valueCompare = 0.1f;
        int fired = 0;
        auto trigger = std::make_shared<EventTrigger>(
            EventTriggerType::Custom, EventTriggerMode::None,
            [e](CustomTriggerInfo& info) { e->EvaluateTrigger(info); },
            [&fired](ParticleConditionalInfo&) { ++fired; }, "age", 0);
        d->globalTriggers.push_back(trigger);
        emitter->SetActive(true);
        Launch({{{0, 0, 0}, {0, 0, 0}}});
        Frames(30);
        // Ages after the birth step are 1/60 apart; those above 0.1 s fire (a pass either way).
        EXPECT_NEAR(fired, c.fires, 1) << int(c.method);
        if (c.method == GRVUltis::CompareMethod::EqualTo) EXPECT_EQ(fired, 0);
        GameObject::Destroy(emitter);
        Frames(1);
    }
}

TEST_F(SteeringHandlersTest, TheTravelDistanceEvaluatorFiresPastItsDistance) {
    for (bool single : {true, false}) {
        auto* e = Make<CT_TravelDistance>();
        e->autoRegister = true;
        e->singleTrigger = single;
        e->distanceCheck = 0.95f;
        std::vector<float> at;
        auto trigger = std::make_shared<EventTrigger>(
            EventTriggerType::Custom, EventTriggerMode::None,
            [e](CustomTriggerInfo& info) { e->EvaluateTrigger(info); },
            [&](ParticleConditionalInfo& info) {
                at.push_back(std::dynamic_pointer_cast<CT_TravelDistance::ParticleData>(
                                 d->GetClientDataByKey(info.particleID, "emitter"))
                                 ->distance);
            },
            "far", 0);
        d->globalTriggers.push_back(trigger);
        emitter->SetActive(true);
        Launch({{{0, 0, 0}, {6, 0, 0}}});  // 0.1 a pass
        Frames(15);
        ASSERT_FALSE(at.empty()) << single;
        EXPECT_NEAR(at[0], 1.0f, 1e-3f);  // the first pass past 0.95
        EXPECT_EQ(at.size(), single ? 1u : 6u) << single;
        GameObject::Destroy(emitter);
        Frames(1);
    }
}

}  // namespace
