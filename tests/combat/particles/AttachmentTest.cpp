/*
 * Checks that objects tied to particles move, turn and go away with them. Make builds an emitter
 * whose dispatcher, and on request a pooled-object spawner, watches the particle system. A test
 * then emits, runs frames, and compares object transforms with the particle position the
 * dispatcher recorded in its latest pass. Particles are addressed by ids that start at 1 in order
 * of birth, and a birth shows up once a frame has run. What Make creates reaches the test bodies
 * through ps, eh and spawned, so Make has to come first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/particles/ParticleHelper.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Dovrelle::Emberline;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

namespace {

ENGINE_TEMPLATE("AttachmentTestBullet", [](GameObject&, const Engine::TemplateData&) {});

constexpr float Dt = 1.0f / 60.0f;

class AttachmentTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // A system that emits only when told, its particles flying at velocity, with a dispatcher and
    // (when spawner) a pooled-object spawner hooked to it.
    ParticleEventDispatcher* Make(
        Vector2 velocity, bool spawner = false,
        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::World) {
        GameObject* go = GameObject::Create("emitter");
        // Kept inactive while the components are added and filled in, so that their set-up at
        // SetActive(true) sees the finished settings, such as the prefab and the simulation space.
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 10;
        ps->main.startSpeed = velocity.Magnitude();
        ps->main.simulationSpace = space;
        ps->emission.rateOverTime = 0;
        // A cone with no angle and no radius sends each particle from one point in one direction,
        // so positions can be predicted exactly.
        ps->shape.enabled = true;
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        ps->shape.angle = 0;
        ps->shape.radius = 0;
        // startSpeed holds no direction, so the emitter is turned to supply it: {-2, 0} gives
        // atan2(0, -2), which is 180 degrees.
        go->transform().SetRotation(std::atan2(velocity.y, velocity.x) * Rad2Deg);
        auto* d = go->AddComponent<ParticleEventDispatcher>();
        if (spawner) {
            eh = go->AddComponent<EH_GameObjectAttachedToPosition>();
            eh->autoRegister = true;
            eh->prefab = Template::Find("AttachmentTestBullet");
            eh->OnSpawnObject.AddListener([this](GameObject* o, int id) { spawned.push_back({o, id}); });
        }
        go->SetActive(true);
        return d;
    }

    // Where the dispatcher last saw the particle, in world space.
    Vector3 SeenAt(ParticleEventDispatcher* d, uint32_t id) const {
        // The recorded position is in the system's simulation space. In Local space it lacks the
        // emitter's own position, such as {10, -3}, hence the conversion.
        return Utilities::ParticleHelper::ParticlePositionToWorldSpace(
            *ps, d->GetParticleInfo(id)->particle.position);
    }

    static void ExpectAt(Vector2 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    ParticleSystem* ps = nullptr;
    EH_GameObjectAttachedToPosition* eh = nullptr;
    std::vector<std::pair<GameObject*, int>> spawned;
};

TEST_F(AttachmentTest, APositionAttachmentSitsAtItsOffsetInEveryPass) {
    for (auto space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
        ParticleEventDispatcher* d = Make({2, 0}, false, space);
        ps->transform().SetPosition({10, -3});
        GameObject* bolt = GameObject::Create("bolt");
        // Attaching in the birth callback puts the object in place by the end of the particle's
        // first pass. The lambda refers to this round's bolt, so the emitter is destroyed before
        // the round ends.
        d->birthCallback.AddListener([&](ParticleBirthInfo& info) {
            info.dispatcher->AddPositionAttachment(info.particleID, bolt, {0, 0.5f}, true);
        });
        ps->Emit(1);
        Frames(1);
        ExpectAt(bolt->transform().position(), SeenAt(d, 1) + Vector3{0, 0.5f});
        // A newborn is seen at the emission point, not yet moved: x is 10 here and 10 + 2 * 5 / 60
        // = 10.167 after the five frames below.
        EXPECT_NEAR(SeenAt(d, 1).x, 10, 1e-4f);
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            ExpectAt(bolt->transform().position(), SeenAt(d, 1) + Vector3{0, 0.5f});
        }
        EXPECT_NEAR(SeenAt(d, 1).x, 10 + 2 * 5 * Dt, 1e-3f);
        EXPECT_NEAR(bolt->transform().rotation(), 0, 1e-3f);  // faces +x, its travel
        GameObject::Destroy(&d->gameObject());
        Frames(1);
    }
}

TEST_F(AttachmentTest, AFollowerTrailsAlongItsSmoothedDirection) {
    ParticleEventDispatcher* d = Make({2, 0});
    GameObject* sharp = GameObject::Create("sharp");
    GameObject* smooth = GameObject::Create("smooth");
    d->birthCallback.AddListener([&](ParticleBirthInfo& info) {
        // With smoothing time 0 the object takes a new direction at once; with 0.5 it lags behind
        // the turn. Being added second, smooth is at attachments[1].
        info.dispatcher->AddFollowerAttachment(info.particleID, sharp, 1.5f, 0, true);
        info.dispatcher->AddFollowerAttachment(info.particleID, smooth, 1.5f, 0.5f, false);
    });
    ps->Emit(1);
    Frames(1);
    ExpectAt(sharp->transform().position(), SeenAt(d, 1) - Vector3{1.5f, 0});
    Frames(1);
    ExpectAt(sharp->transform().position(), SeenAt(d, 1) - Vector3{1.5f, 0});

    // Turn the particle to +y.
    std::vector<Particle> live(1);
    ps->GetParticles(live);
    live[0].velocity = {0, 3, 0};
    ps->SetParticles(live, 1);
    Frames(1);
    ExpectAt(sharp->transform().position(), SeenAt(d, 1) - Vector3{0, 1.5f});
    EXPECT_NEAR(sharp->transform().rotation(), 90, 1e-3f);
    // Smoothing time 0.5: the direction moves 2 * dt of the way towards the new velocity.
    const GOAttachment& a = d->GetParticleInfo(1)->attachments[1];
    // The share is dt / 0.5 = 0.0333, so {2, 0} turning to {0, 3} is smoothed to about {1.933,
    // 0.1} after one pass.
    float t = 2 * Dt;
    EXPECT_NEAR(a.smoothedVelocity.x, 2 * (1 - t), 1e-4f);
    EXPECT_NEAR(a.smoothedVelocity.y, 3 * t, 1e-4f);
    Vector3 dir = a.smoothedVelocity * (1.0f / a.smoothedVelocity.Magnitude());
    ExpectAt(smooth->transform().position(), SeenAt(d, 1) - dir * 1.5f);

    // At rest the follower sits on its particle.
    live[0].velocity = {0, 0, 0};
    ps->SetParticles(live, 1);
    Frames(1);
    ExpectAt(sharp->transform().position(), SeenAt(d, 1));
    // A speed of 1e-6 counts as rest and the particle's own position comes back; at a normal speed
    // along +x a distance of 4 would give {-3, 2, 0}.
    EXPECT_EQ(ParticleEventDispatcher::GetFollowerPosition({1, 2, 0}, {1e-6f, 0, 0}, 4), (Vector3{1, 2, 0}));
}

TEST_F(AttachmentTest, AttachmentListsAreNothingUntilTheFirstAndEmptyAfterRemovingAll) {
    ParticleEventDispatcher* d = Make({1, 0});
    ps->Emit(2);
    Frames(1);
    // No value comes back both for a tracked particle that has had no attachment yet and for an id
    // that is not tracked, so the result does not tell the two apart.
    EXPECT_FALSE(d->GetAttachments(1).has_value());
    EXPECT_FALSE(d->GetAttachments(99).has_value());
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    d->AddPositionAttachment(1, a, {}, false);
    d->AddPositionAttachment(1, b, {}, false);
    d->AddPositionAttachment(99, a, {}, false);  // untracked: nothing
    ASSERT_TRUE(d->GetAttachments(1).has_value());
    EXPECT_EQ(d->GetAttachments(1)->size(), 2u);
    EXPECT_EQ(d->GetAllAttachments().size(), 2u);
    d->RemoveAllAttachments(1);
    ASSERT_TRUE(d->GetAttachments(1).has_value());
    EXPECT_TRUE(d->GetAttachments(1)->empty());
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 2);  // removing all ends no particle
}

// Removing a particle's only attachment ends the particle, wherever the call comes from: between
// frames, from a handler inside the pass, and after the system has reshuffled its particles.
TEST_F(AttachmentTest, RemovingTheOnlyAttachmentEndsTheParticle) {
    enum class From { BetweenFrames, InsideThePass, AfterAReshuffle };
    for (From from : {From::BetweenFrames, From::InsideThePass, From::AfterAReshuffle}) {
        ParticleEventDispatcher* d = Make({1, 0});
        std::vector<uint32_t> deaths;
        std::vector<size_t> attachedAtDeath;
        d->deathCallback.AddListener([&](ParticleDeathInfo& info) {
            deaths.push_back(info.particleID);
            attachedAtDeath.push_back(info.dispatcher->GetAttachments(info.particleID)->size());
        });
        GameObject* bolt = GameObject::Create("bolt");
        ps->Emit(3);
        Frames(1);
        d->AddPositionAttachment(2, bolt, {}, false);
        if (from == From::InsideThePass) {
            // The handler runs while the dispatcher is going through particle 2's triggers, so the
            // removal happens in mid-pass. bolt is captured by value because the trigger keeps the
            // handler after this block ends.
            auto t = std::make_shared<EventTrigger>(
                EventTriggerType::Frame, EventTriggerMode::None, 0, 0, 1, 0, nullptr,
                [bolt](ParticleConditionalInfo& info) {
                    info.dispatcher->RemoveAttachment(info.particleID, bolt);
                },
                "end", d->GetNextTriggerUid());
            d->AddParticleTrigger(2, t, false);
        } else {
            if (from == From::AfterAReshuffle) {
                std::vector<Particle> live(3);
                ps->GetParticles(live);
                live[0].remainingLifetime = 0;  // particle 1 goes at the next step: indices move
                ps->SetParticles(live, 3);
                Frames(1);
            }
            d->RemoveAttachment(2, bolt);
        }
        Frames(3);
        // back() is used because in the reshuffle round particle 1 died first, which makes the
        // list {1, 2} instead of {2}.
        EXPECT_EQ(deaths.back(), 2u) << int(from);
        EXPECT_EQ(attachedAtDeath.back(), 0u) << int(from);
        EXPECT_NE(d->GetParticleInfo(3), nullptr) << int(from);  // its neighbour flies on
        GameObject::Destroy(&d->gameObject());
        Frames(1);
    }
}

TEST_F(AttachmentTest, TheSpawnerAttachesPooledObjectsAtBirthAndReturnsThemAtDeath) {
    ParticleEventDispatcher* d = Make({1, 0}, true);
    ps->Emit(2);
    Frames(1);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].second, 1);
    EXPECT_EQ(spawned[1].second, 2);
    Pool* bullets = Pool::Find("Bullets");
    ASSERT_NE(bullets, nullptr);
    const Template& bullet = *Template::Find("AttachmentTestBullet");
    EXPECT_EQ(bullets->SpawnedCount(bullet), 2);
    EXPECT_EQ((*d->GetAttachments(1))[0].Get(), spawned[0].first);

    // A projectile already handed back (inactive) is not returned a second time at its death.
    bullets->Despawn(spawned[0].first);
    EXPECT_FALSE(bullets->Despawn(spawned[0].first));  // a double despawn does nothing
    ps->Clear();
    Frames(1);
    EXPECT_EQ(bullets->SpawnedCount(bullet), 0);
    // A second return of the same object would list it twice as free and make the waiting count
    // one more than the entry size.
    EXPECT_EQ(bullets->WaitingCount(bullet), bullets->EntrySize(bullet));
    // Every waiting instance is a different object: nothing sits in the free list twice.
    ps->Emit(bullets->EntrySize(bullet));
    Frames(1);
    std::vector<GameObject*> out;
    for (auto& [o, id] : spawned) out.push_back(o);
    // The first two entries come from the earlier emission and their objects may be in use again,
    // so they are skipped. Sorting brings equal pointers together for adjacent_find.
    std::sort(out.begin() + 2, out.end());
    EXPECT_EQ(std::adjacent_find(out.begin() + 2, out.end()), out.end());
    EXPECT_EQ(bullets->EntrySize(bullet), 10);
}

TEST_F(AttachmentTest, ClearAllReturnsEveryObjectActiveOrNotAndTheParticlesFlyOn) {
    ParticleEventDispatcher* d = Make({1, 0}, true);
    ps->Emit(3);
    Frames(1);
    Pool* bullets = Pool::Find("Bullets");
    const Template& bullet = *Template::Find("AttachmentTestBullet");
    bullets->Despawn(spawned[1].first);
    // One object is already back in the pool here. ClearAll has to drop its attachment as well
    // without returning it twice: 10 waiting is the entry size, where a double return would give
    // 11.
    eh->ClearAll();
    EXPECT_EQ(bullets->SpawnedCount(bullet), 0);
    EXPECT_EQ(bullets->WaitingCount(bullet), 10);
    EXPECT_TRUE(d->GetAllAttachments().empty());
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(AttachmentTest, InTwoDModeObjectsTurnToTheirParticlesTravel) {
    ParticleEventDispatcher* d = Make({-2, 0}, true);
    eh->mode2D = true;
    auto t = std::make_shared<EventTrigger>(
        EventTriggerType::Frame, EventTriggerMode::Repeat, 0, 0, 0, 0, nullptr,
        [this](ParticleConditionalInfo& info) { eh->UpdateRotation2D(info); }, "rotate",
        d->GetNextTriggerUid());
    d->AddGlobalTrigger(t, true);
    ps->Emit(2);
    std::vector<Particle> live(2);
    ps->GetParticles(live);
    // The emitter's 180 degree turn can leave a tiny y of either sign in the velocity, and a
    // negative one would turn the expected 180 into -180.
    for (Particle& p : live) p.velocity = {-2, 0, 0};  // exactly along -x
    ps->SetParticles(live, 2);
    Frames(1);
    ASSERT_EQ(spawned.size(), 2u);
    // Mirrored between the spawn and the first run of the trigger, which comes one pass after
    // birth.
    spawned[1].first->transform().SetLocalScale({-1, 1});
    Frames(1);
    EXPECT_NEAR(spawned[0].first->transform().localRotation(), 180, 1e-3f);
    // Mirroring in x adds a half turn: 180 + 180 = 360, which is kept as it is and not wrapped to
    // 0.
    EXPECT_NEAR(spawned[1].first->transform().localRotation(), 360, 1e-3f);
}

}  // namespace
