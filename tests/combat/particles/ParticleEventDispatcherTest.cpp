/*
 * Steps a particle system frame by frame and checks how the dispatcher notices births, runs
 * triggers and reports deaths. A pass compares the ids stored in the Custom2 stream with the
 * dispatcher's records: an unknown id is a newborn and gets the next number, a tracked one runs
 * its triggers unless dispatch is off for it, and a record whose id is missing is a death. Make
 * fills in triggers and logging listeners before it activates the emitter. A birth takes one pass
 * and triggers start in the next, so a test runs one frame more than the firings it expects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Dovrelle::Emberline;

namespace {

// Opens the id counter to the wrap test.
class WrapDispatcher : public ParticleEventDispatcher {
public:
    void SetNextParticleID(uint32_t id) { nextParticleID = id; }
};

class ParticleEventDispatcherTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // A world-space system that emits only when told (Emit), with a dispatcher that logs every
    // birth and death. triggers are authored before set-up.
    template <class D = ParticleEventDispatcher>
    D* Make(std::vector<EventTriggerPtr> triggers = {}) {
        GameObject* go = GameObject::Create("emitter");
        // Components on an active object are set up as soon as they are added, so the object stays
        // inactive until the triggers are assigned; their uids and limits are settled in that
        // set-up.
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0;
        ps->shape.enabled = false;
        auto* d = go->AddComponent<D>();
        d->globalTriggers = std::move(triggers);
        d->birthCallback.AddListener([this](ParticleBirthInfo& info) { births.push_back(info.particleID); });
        d->deathCallback.AddListener([this](ParticleDeathInfo& info) { deaths.push_back(info.particleID); });
        go->SetActive(true);
        return d;
    }

    // Returns the id kept in x for each live particle, in the system's own order; 0 stands for a
    // particle without an id.
    std::vector<float> StreamIds() const {
        std::vector<Vector4> data;
        ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom2);
        std::vector<float> ids;
        for (const Vector4& v : data) ids.push_back(v.x);
        return ids;
    }

    // Builds an unregistered trigger with uid 0, which set-up replaces. The handler keeps the
    // fired pointer, so the counter must outlive the emitter's passes.
    static EventTriggerPtr FrameTrigger(EventTriggerMode mode, uint32_t limit, EventTriggerRepeatCount count,
                                        int* fired) {
        auto t = std::make_shared<EventTrigger>(
            EventTriggerType::Frame, mode, 0, 0, limit, 0, nullptr,
            [fired](ParticleConditionalInfo&) { ++*fired; }, "frame", 0);
        t->repeatCountType = count;
        return t;
    }

    ParticleSystem* ps = nullptr;
    std::vector<uint32_t> births, deaths;
};

TEST_F(ParticleEventDispatcherTest, IdsStartAtOneAndStartAgainOnceEverythingDied) {
    ParticleEventDispatcher* d = Make();
    ps->main.startLifetime = 0.1f;
    ps->Emit(3);
    Frames(1);
    EXPECT_EQ(births, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(StreamIds(), (std::vector<float>{1, 2, 3}));
    std::vector<Vector4> data;
    ps->GetCustomParticleData(data, ParticleSystemCustomData::Custom2);
    EXPECT_EQ(data[0], (Vector4{1, 0, 0, 0}));
    EXPECT_EQ(d->GetNumParticlesAlive(), 3);

    Seconds(0.3f);
    EXPECT_EQ(deaths, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(d->GetNumParticlesAlive(), 0);
    EXPECT_EQ(d->GetNumParticlesDeceased(), 3);
    // With no record left, a new particle cannot share an id with a live one, so the counter may
    // start again at 1.
    EXPECT_EQ(d->GetNextParticleID(), 1u);

    ps->Emit(1);
    Frames(1);
    EXPECT_EQ(births.back(), 1u);
}

TEST_F(ParticleEventDispatcherTest, ASystemThatEmitsNothingReportsEveryTrackedParticleDeadInOnePass) {
    ParticleEventDispatcher* d = Make();
    ps->Emit(4);
    Frames(1);
    // With a 10 second lifetime none has expired. Clear just makes them vanish, and the pass finds
    // the deaths from the missing ids.
    ps->Clear();
    Frames(1);
    EXPECT_EQ(deaths.size(), 4u);
    EXPECT_EQ(d->GetNumParticlesAlive(), 0);
    EXPECT_EQ(d->GetParticleInfo(2), nullptr);
}

TEST_F(ParticleEventDispatcherTest, ANewbornsTriggersFirstRunInTheNextPass) {
    int fired = 0;
    auto* d =
        Make({FrameTrigger(EventTriggerMode::Repeat, 0, EventTriggerRepeatCount::RepeatInfinite, &fired)});
    float livedAtBirth = -1, traveledAtBirth = -1;
    d->birthCallback.AddListener([&](ParticleBirthInfo& info) {
        livedAtBirth = info.dispatcher->GetTimeLived(info.particleID);
        traveledAtBirth = info.dispatcher->GetDistanceTraveled(info.particleID);
    });
    float livedAtFirstTrigger = -1;
    d->globalTriggers[0]->eventHandlers->AddListener([&](ParticleConditionalInfo& info) {
        if (livedAtFirstTrigger < 0) livedAtFirstTrigger = info.dispatcher->GetTimeLived(info.particleID);
    });
    ps->Emit(1);
    Frames(1);
    ASSERT_EQ(births.size(), 1u);
    EXPECT_EQ(livedAtBirth, 0);
    EXPECT_EQ(traveledAtBirth, 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(d->GetNumTimesTriggered(1, d->globalTriggers[0]->uid), 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(livedAtFirstTrigger, 1.0f / 60.0f);
    Frames(3);
    // After the birth pass came four passes with triggers, 1 + 3. The -1 results below mark an
    // unknown trigger or particle, as distinct from 0 for a known one that has not fired.
    EXPECT_EQ(d->GetNumTimesTriggered(1, d->globalTriggers[0]->uid), 4);
    EXPECT_EQ(d->GetNumTimesTriggered(1, 9999), -1);
    EXPECT_EQ(d->GetNumTimesTriggered(77, d->globalTriggers[0]->uid), -1);
}

TEST_F(ParticleEventDispatcherTest, DispatchOffKeepsTheRecordButRunsNoTriggersAndReportsNoDeath) {
    int fired = 0;
    auto* d =
        Make({FrameTrigger(EventTriggerMode::Repeat, 0, EventTriggerRepeatCount::RepeatInfinite, &fired)});
    ps->Emit(2);
    Frames(1);
    d->SetEventDispatch(1, false);
    d->SetEventDispatch(1, false);   // twice counts once
    d->SetEventDispatch(42, false);  // untracked: nothing
    EXPECT_EQ(d->GetNumParticlesDispatchDisabled(), 1);
    EXPECT_EQ(d->GetNumParticlesDispatchEnabled(), 1);
    EXPECT_FALSE(d->GetEventDispatch(1));
    Frames(3);
    EXPECT_EQ(fired, 3);  // particle 2 only
    EXPECT_EQ(d->GetNumTimesTriggered(1, d->globalTriggers[0]->uid), 0);
    ps->Clear();
    Frames(1);
    // Particle 1 goes without a report, yet its record is dropped too, as the two zero counts
    // show.
    EXPECT_EQ(deaths, std::vector<uint32_t>{2});
    EXPECT_EQ(d->GetNumParticlesDispatchDisabled(), 0);
    EXPECT_EQ(d->GetNumParticlesAlive(), 0);

    // The whole dispatcher off: nothing is seen.
    d->doDispatch = false;
    ps->Emit(1);
    Frames(2);
    EXPECT_EQ(births.size(), 2u);
}

TEST_F(ParticleEventDispatcherTest, CleanupOnDisableReportsNoDeathAndRebirthsFromOne) {
    ParticleEventDispatcher* d = Make();
    d->cleanupOnDisable = true;
    int heard = 0;
    // heard counts through AddBirthEvent and births through birthCallback. The clean-up empties
    // just the first, which is why the two differ at the end.
    d->AddBirthEvent([&](ParticleBirthInfo&) { ++heard; });
    ps->Emit(3);
    Frames(1);
    ps->Emit(2);
    Frames(1);
    ASSERT_EQ(births, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(heard, 5);

    d->SetEnabled(false);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(d->GetNumParticlesAlive(), 0);
    // The five particles live on, but their stored ids are zeroed. After re-enabling, the pass
    // takes them for newborns and numbers them from 1 again.
    EXPECT_EQ(StreamIds(), (std::vector<float>{0, 0, 0, 0, 0}));
    Frames(2);
    d->SetEnabled(true);
    births.clear();
    Frames(1);
    EXPECT_EQ(births, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(heard, 5);  // the birth listener list was emptied by the clean-up
}

TEST_F(ParticleEventDispatcherTest, WithoutCleanupTheFirstPassAfterReenablingReportsTheVanished) {
    ParticleEventDispatcher* d = Make();
    ps->Emit(2);
    Frames(1);
    // No pass runs while the dispatcher is disabled and its records stay, so the deaths come to
    // light in the first pass afterwards.
    d->SetEnabled(false);
    ps->Clear();
    Frames(2);
    EXPECT_TRUE(deaths.empty());
    d->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(deaths.size(), 2u);
}

// Authored triggers: OneShot fires once whatever limit was typed; Repeat authored as RepeatInfinite
// has no limit even with a typed one; RepeatForCount keeps its limit.
TEST_F(ParticleEventDispatcherTest, AuthoredTriggerLimits) {
    // typedLimit is what was entered and registeredLimit what set-up leaves in the trigger, where
    // 0 means no limit. For example, Repeat with RepeatInfinite and 5 typed is registered as 0 and
    // fires in each of the 10 passes.
    struct Case {
        EventTriggerMode mode;
        EventTriggerRepeatCount count;
        uint32_t typedLimit;
        uint32_t registeredLimit;
        int firedIn10Passes;
    };
    const Case cases[] = {
        {EventTriggerMode::OneShot, EventTriggerRepeatCount::RepeatForCount, 5, 1, 1},
        {EventTriggerMode::OneShot, EventTriggerRepeatCount::RepeatInfinite, 0, 1, 1},
        {EventTriggerMode::Repeat, EventTriggerRepeatCount::RepeatInfinite, 5, 0, 10},
        {EventTriggerMode::Repeat, EventTriggerRepeatCount::RepeatForCount, 3, 3, 3},
    };
    for (const Case& c : cases) {
        int fired = 0;
        births.clear();
        auto* d = Make({FrameTrigger(c.mode, c.typedLimit, c.count, &fired)});
        const EventTrigger& t = *d->globalTriggers[0];
        EXPECT_EQ(t.triggerLimit, c.registeredLimit) << int(c.mode);
        EXPECT_TRUE(t.isPersistent && t.isGlobal);
        EXPECT_GT(t.uid, 256);
        EXPECT_EQ(d->FindTrigger(t.uid), &t);
        ps->Emit(1);
        // The first frame is the birth, which leaves 10 passes for the trigger.
        Frames(11);
        EXPECT_EQ(fired, c.firedIn10Passes) << int(c.mode);
        GameObject::Destroy(&d->gameObject());
        Frames(1);
    }
}

TEST_F(ParticleEventDispatcherTest, HandlersChangingTheirOwnParticlesTriggersTakeEffectAfterItsLoop) {
    int fired = 0, added = 0;
    auto* d =
        Make({FrameTrigger(EventTriggerMode::Repeat, 0, EventTriggerRepeatCount::RepeatInfinite, &fired)});
    // Read after Make, because set-up gives the trigger its uid.
    const int globalUid = d->globalTriggers[0]->uid;
    int perParticleUid = 0;
    d->globalTriggers[0]->eventHandlers->AddListener([&](ParticleConditionalInfo& info) {
        if (perParticleUid != 0) return;
        perParticleUid = info.dispatcher->GetNextTriggerUid();
        auto t = std::make_shared<EventTrigger>(
            EventTriggerType::Frame, EventTriggerMode::None, 0, 0, 0, 0, nullptr,
            [&](ParticleConditionalInfo&) { ++added; }, "own", perParticleUid);
        info.dispatcher->AddParticleTrigger(info.particleID, t, false);
        info.dispatcher->RemoveParticleTrigger(info.particleID, globalUid);
        // Still evaluating: neither change shows yet.
        EXPECT_EQ(info.dispatcher->GetNumTimesTriggered(info.particleID, perParticleUid), -1);
        // The count is raised before this handler runs, so it already reads 1 during the first
        // firing.
        EXPECT_EQ(info.dispatcher->GetNumTimesTriggered(info.particleID, globalUid), 1);
    });
    ps->Emit(1);
    // The first pass is the birth and the second runs the global trigger once; the addition and
    // the removal are applied when that particle's trigger loop ends.
    Frames(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(d->GetNumTimesTriggered(1, globalUid), -1);
    EXPECT_EQ(d->GetNumTimesTriggered(1, perParticleUid), 0);
    ASSERT_NE(d->FindTrigger(perParticleUid), nullptr);
    Frames(2);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(fired, 1);
    // A per-particle trigger leaves the uid table with its particle; the global one stays.
    ps->Clear();
    Frames(1);
    EXPECT_EQ(d->FindTrigger(perParticleUid), nullptr);
    EXPECT_NE(d->FindTrigger(globalUid), nullptr);
}

TEST_F(ParticleEventDispatcherTest, AnIdItDoesNotTrackIsTreatedAsANewborn) {
    ParticleEventDispatcher* d = Make();
    ps->Emit(1);
    Frames(1);
    // Overwrites the stored id of the one live particle. The next pass finds no record for 500 and
    // gives the particle id 2, while record 1 no longer has a particle and is reported dead.
    ps->SetCustomParticleData({Vector4{500, 0, 0, 0}}, ParticleSystemCustomData::Custom2);
    Frames(1);
    EXPECT_EQ(births, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(deaths, std::vector<uint32_t>{1});
    EXPECT_EQ(StreamIds(), std::vector<float>{2});
    EXPECT_EQ(d->GetNumParticlesAlive(), 1);
}

TEST_F(ParticleEventDispatcherTest, IdsPastTheExactFloatRangeWrapWithAWarningSkippingTrackedIds) {
    auto* d = Make<WrapDispatcher>();
    ps->Emit(1);
    Frames(1);  // id 1 stays alive
    // Ids are stored as floats, which hold whole numbers exactly up to 2^24 = 16777216; 16777217
    // would round back to it and two particles would share an id.
    d->SetNextParticleID(ParticleEventDispatcher::MaxExactParticleID);
    ps->Emit(2);
    Log::BeginCapture();
    Frames(1);
    std::string log = Log::EndCapture();
    // The first new particle takes the last exact id. The counter then wraps to 1, which is still
    // alive, so the second gets 2.
    EXPECT_EQ(births, (std::vector<uint32_t>{1, ParticleEventDispatcher::MaxExactParticleID, 2}));
    EXPECT_NE(log.find("particle ids passed 16777216"), std::string::npos) << log;
    EXPECT_EQ(StreamIds(), (std::vector<float>{1, 16777216.0f, 2}));
    // Two more passes read the ids back from the stream; one that had lost precision would miss
    // its record and show up as a death.
    Frames(2);
    EXPECT_TRUE(deaths.empty());
}

TEST_F(ParticleEventDispatcherTest, WithoutAParticleSystemItWritesTheErrorAndStaysInert) {
    Log::BeginCapture();
    GameObject* go = GameObject::Create("Lonely Emitter");
    // The object is active, so set-up, including the search for a particle system, happens inside
    // AddComponent and its message falls within the capture.
    auto* d = go->AddComponent<ParticleEventDispatcher>();
    std::string log = Log::EndCapture();
    EXPECT_NE(
        log.find("ParticleEventDispatcher: The ParticleEventDispatcher could not find a particle system."),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("Error object: Lonely Emitter"), std::string::npos) << log;
    EXPECT_FALSE(d->doDispatch);
    Frames(2);
    EXPECT_EQ(d->GetNumParticlesAlive(), 0);
}

TEST_F(ParticleEventDispatcherTest, ClientDataLivesExactlyAsLongAsTheRecord) {
    struct Budget : ParticleInfoClientData {
        int left = 3;
    };
    ParticleEventDispatcher* d = Make();
    auto shared = std::make_shared<Budget>();
    // Both newborns get this same object, not a copy, so a change made through one particle is
    // seen through the other.
    d->SetDefaultClientData(shared);
    ps->Emit(2);
    Frames(1);
    EXPECT_EQ(d->GetClientData(1), shared);
    EXPECT_EQ(d->GetClientData(2), shared);
    d->SetClientDataByKey(1, "Angle", std::make_shared<Budget>());
    auto jump = std::make_shared<Budget>();
    d->SetClientDataByKey(1, "Jump", jump);
    d->SetClientDataByKey(1, "Jump", jump);  // replaces, no second entry
    EXPECT_EQ(d->GetParticleInfo(1)->clientDataDict.size(), 2u);
    EXPECT_EQ(d->GetClientDataByKey(1, "Jump"), jump);
    EXPECT_EQ(d->GetClientDataByKey(2, "Jump"), nullptr);
    EXPECT_EQ(d->GetClientDataByKey(9, "Jump"), nullptr);
    ps->Clear();
    Frames(1);
    EXPECT_EQ(jump.use_count(), 1);  // the record let go of it
    ps->Emit(1);
    Frames(1);
    // With no particle left the new one gets id 1 again, but with a fresh record, so nothing
    // stored under the old id 1 shows through.
    EXPECT_EQ(d->GetClientDataByKey(1, "Jump"), nullptr);
}

}  // namespace
