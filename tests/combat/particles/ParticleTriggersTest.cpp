/*
 * Checks when particle triggers on a dispatcher fire, how they count and how they move their
 * targets. Make builds a fresh emitter, a test registers triggers, and Born supplies the first
 * particle; every later frame is one pass in which triggers are evaluated. Results are read from
 * the handlers, from GetNumTimesTriggered with the uid that registration returned, and from the
 * per-particle trigger state. The fixture keeps only the current emitter in ps and d, so a test
 * that loops over cases destroys the old one before the next Make.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Dovrelle::Emberline;

namespace {

// One still particle in a world-space system that emits only when told; the tests set its size,
// place and speed by hand between passes and count what the triggers fire.
class ParticleTriggersTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // The emitter stays inactive until the system and the dispatcher are both added and
    // configured. The lifetime of 10 outlasts the waits in the tests below.
    ParticleEventDispatcher* Make() {
        GameObject* go = GameObject::Create("emitter");
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0;
        ps->shape.enabled = false;
        d = go->AddComponent<ParticleEventDispatcher>();
        go->SetActive(true);
        return d;
    }
    // Emits one particle and runs its birth pass; returns its id.
    uint32_t Born() {
        // The id is a constant: a new dispatcher numbers its particles from 1, so the result holds
        // only for the first particle after Make.
        ps->Emit(1);
        Frames(1);
        return 1;
    }
    // Copies all records out, changes the first and writes them back, so it needs at least one
    // living particle; with none, all[0] would read past an empty vector.
    void Edit(const std::function<void(Particle&)>& change) {
        std::vector<Particle> all(size_t(ps->particleCount()));
        ps->GetParticles(all);
        change(all[0]);
        ps->SetParticles(all, int(all.size()));
    }
    // The index follows the order of registration: 0 is the first trigger added, 1 the second.
    const EventTriggerState& State(uint32_t id, size_t at = 0) const {
        return d->GetParticleInfo(id)->triggerStates[at];
    }
    ParticleConditionalEvent::Fn Count(std::vector<float>* at, const std::function<float()>& value) {
        return [at, value](ParticleConditionalInfo&) { at->push_back(value()); };
    }

    ParticleSystem* ps = nullptr;
    ParticleEventDispatcher* d = nullptr;
};

TEST_F(ParticleTriggersTest, ALivedTimeTriggerFiresInTheFirstPassInsideItsWindowAndNeverWhenAFrameJumpsIt) {
    struct Case {
        float target, tolerance;
        size_t fires;
    };
    // Passes come every 1/60 s: lived times 0.5 and 0.5167 both miss [0.505, 0.51).
    for (Case c : {Case{0.5f, 0, 0}, Case{0.5f, 0.1f, 1}, Case{0.505f, 0.005f, 0}}) {
        Make();
        std::vector<float> fired;
        // The tolerance comes before the target, and the window is half open, [target, target +
        // tolerance). A tolerance of 0 leaves it empty, so the first case cannot fire, while [0.5,
        // 0.6) holds about six passes and the one-shot takes only the first of them.
        d->AddGlobalTimeLivedOneShot(c.tolerance, c.target,
                                     Count(&fired, [this] { return d->GetTimeLived(1); }), "age", false);
        Born();
        Seconds(1.5f);
        ASSERT_EQ(fired.size(), c.fires) << c.target << " " << c.tolerance;
        for (float lived : fired) {
            EXPECT_GE(lived, c.target);
            EXPECT_LT(lived, c.target + c.tolerance);
        }
        GameObject::Destroy(&ps->gameObject());
        Frames(1);
    }
}

// Each stepping trigger moves its target past the value it fired at, in whole steps from its own
// target; a step of 0 keeps the target where it is instead of dividing by nothing.
TEST_F(ParticleTriggersTest, SteppingTriggersMoveTheirTargetByWholeSteps) {
    Make();
    std::vector<std::pair<float, float>> fired;  // lived time, next target
    d->AddGlobalTimeLivedRepeatByIncrement(
        0.1f, 1, 0.5f, 0,
        [&](ParticleConditionalInfo& info) {
            // The state has already moved on when the handler runs: at a lived time of 1.0 it
            // reads 1.5 here, not 1.
            fired.emplace_back(d->GetTimeLived(info.particleID), State(info.particleID).nextTriggerFloat);
        },
        "steps", false);
    const int still = d->AddGlobalTimeLivedRepeatByIncrement(0.1f, 1.005f, 0, 0, nullptr, "no step", false);
    Born();
    // The wait ends after the firing at 2.0 and before the next target of 2.5, which gives three
    // firings, at 1, 1.5 and 2.
    Seconds(2.05f);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0].first, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(fired[0].second, 1.5f);
    EXPECT_NEAR(fired[1].first, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(fired[1].second, 2.0f);
    EXPECT_FLOAT_EQ(fired[2].second, 2.5f);
    EXPECT_FLOAT_EQ(State(1, 1).nextTriggerFloat, 1.005f);
    EXPECT_EQ(d->GetNumTimesTriggered(1, still), 6);  // every pass of [1.005, 1.105)
}

// The window kinds measure the particle's current size, its distance to a point and its speed, and
// a repeat mode fires once per entry into the window.
TEST_F(ParticleTriggersTest, WindowTriggersFireOnEnteringTheirWindow) {
    enum class Measure { Size, Distance, Speed };
    struct Case {
        const char* name;
        Measure measure;
        EventTriggerMode mode;
        float target, step, tolerance;
        std::vector<float> values;  // one per pass
        int fires;
        float nextTarget;
    };
    // In "speed repeat" the window is [3, 3.5): 3 enters it, 3.2 stays inside and fires nothing, 5
    // leaves, 3.1 enters again and 3.3 stays, which makes two firings. The one-shot after it also
    // enters twice but fires once, and 2.2 in the last case lies beyond the upper end of 2.1.
    const std::vector<Case> cases = {
        {"size down", Measure::Size, EventTriggerMode::RepeatByDecrement, 5, 1, 0.1f, {4.95f}, 1, 4},
        {"distance up", Measure::Distance, EventTriggerMode::RepeatByIncrement, 2, 1, 0.1f, {2.05f}, 1, 3},
        {"speed repeat",
         Measure::Speed,
         EventTriggerMode::Repeat,
         3,
         0,
         0.5f,
         {3, 3.2f, 5, 3.1f, 3.3f},
         2,
         3},
        {"speed once", Measure::Speed, EventTriggerMode::OneShot, 3, 0, 0.5f, {3, 5, 3}, 1, 3},
        {"size outside", Measure::Size, EventTriggerMode::Repeat, 2, 0, 0.1f, {1, 3, 2.2f}, 0, 2},
    };
    for (const Case& c : cases) {
        Make();
        GameObject* point = GameObject::Create("point");
        int fired = 0;
        auto call = [&fired](ParticleConditionalInfo&) { ++fired; };
        int uid = 0;
        // Measure and mode together pick one of five registration calls. A size case with a mode
        // other than RepeatByDecrement is registered as Repeat, and a distance case as
        // RepeatByIncrement whatever its mode says, so a new combination needs its own branch.
        if (c.measure == Measure::Size) {
            if (c.mode == EventTriggerMode::RepeatByDecrement)
                uid =
                    d->AddGlobalSizeRepeatByDecrement(c.tolerance, c.target, c.step, 0, call, c.name, false);
            else
                uid = d->AddGlobalSizeRepeat(c.tolerance, c.target, 0, call, c.name, false);
        } else if (c.measure == Measure::Distance) {
            uid = d->AddGlobalDistanceToRepeatByIncrement(c.tolerance, c.target, point, c.step, 0, call,
                                                          c.name, false);
        } else if (c.mode == EventTriggerMode::Repeat) {
            uid = d->AddGlobalSpeedRepeat(c.tolerance, c.target, 0, call, c.name, false);
        } else {
            uid = d->AddGlobalSpeedOneShot(c.tolerance, c.target, call, c.name, false);
        }
        Born();
        for (float v : c.values) {
            Edit([&](Particle& p) {
                if (c.measure == Measure::Size) p.startSize3D = {v, v, v};
                if (c.measure == Measure::Distance) p.position = {0, v, 0};
                if (c.measure == Measure::Speed) p.velocity = {v, 0, 0};
            });
            Frames(1);
        }
        EXPECT_EQ(fired, c.fires) << c.name;
        EXPECT_EQ(d->GetNumTimesTriggered(1, uid), c.fires) << c.name;
        EXPECT_FLOAT_EQ(State(1).nextTriggerFloat, c.nextTarget) << c.name;
        GameObject::Destroy(&ps->gameObject());
        GameObject::Destroy(point);
        Frames(1);
    }
}

TEST_F(ParticleTriggersTest, AModeItsTypeDoesNotTakeWarnsInEveryPassAndNeverCounts) {
    struct Case {
        EventTriggerType type;
        EventTriggerMode mode;
        const char* line;
    };
    for (Case c :
         {Case{EventTriggerType::TimeLived, EventTriggerMode::Repeat,
               "WARNING: ParticleEventDispatcher - Event type of TimeLived does not support event mode "
               "of Repeat"},
          Case{EventTriggerType::RemainingLifetime, EventTriggerMode::RepeatByIncrement,
               "WARNING: ParticleEventDispatcher - Event type of RemainingLifetime does not support "
               "event mode of RepeatByIncrement"},
          Case{EventTriggerType::Speed, EventTriggerMode::None,
               "WARNING: ParticleEventDispatcher - Event type of Speed does not support event mode of "
               "None"}}) {
        Make();
        int fired = 0;
        auto trigger = std::make_shared<EventTrigger>(
            c.type, c.mode, 0, 0, 0, 100, nullptr, [&fired](ParticleConditionalInfo&) { ++fired; }, "bad",
            d->GetNextTriggerUid());
        d->AddGlobalTrigger(trigger, false);
        Born();
        // Capture starts after the birth pass, so the two frames account for exactly two warnings.
        Log::BeginCapture();
        Frames(2);
        const std::string log = Log::EndCapture();
        size_t lines = 0;
        for (size_t at = log.find(c.line); at != std::string::npos; at = log.find(c.line, at + 1)) ++lines;
        EXPECT_EQ(lines, 2u) << log;
        EXPECT_EQ(fired, 0);
        // A count of 0 means the particle has the trigger but it did not fire; -1 would mean the
        // particle does not have it.
        EXPECT_EQ(d->GetNumTimesTriggered(1, trigger->uid), 0);
        GameObject::Destroy(&ps->gameObject());
        Frames(1);
    }
}

TEST_F(ParticleTriggersTest, PerParticleRegistrationsRunOnThatParticleOnly) {
    Make();
    ps->Emit(2);
    Frames(1);
    std::vector<float> remaining;
    // The arguments are particle id, tolerance, first target, step and limit. With a lifetime of
    // 10 the trigger fires near 9.9, 9.8 and 9.7; the second that follows takes the value down to
    // about 9, so without the limit of 3 there would be more firings.
    const int down = d->AddParticleRemainingLifetimeRepeatByDecrement(
        1, 0.05f, 9.9f, 0.1f, 3,
        [&](ParticleConditionalInfo& info) {
            remaining.push_back((*info.particles)[size_t(info.index)].remainingLifetime);
        },
        "down");
    const int frames = d->AddParticleFrame(2, nullptr, "every pass");
    // A trigger present but with no handler still counts its firings.
    const int once = d->AddParticleSpeedOneShot(1, 0.1f, 0, nullptr, "still");
    // No particle has id 99, yet the trigger is registered, gets a uid and can be found; only its
    // count reads -1.
    const int untracked = d->AddParticleTimeLivedOneShot(99, 0.1f, 0.5f, nullptr, "nobody");
    Seconds(1);

    ASSERT_EQ(remaining.size(), 3u);  // on the way down, at its limit of 3
    for (size_t i = 0; i < remaining.size(); ++i) EXPECT_NEAR(remaining[i], 9.9f - 0.1f * float(i), 0.05f);
    EXPECT_EQ(d->GetNumTimesTriggered(2, down), -1);
    EXPECT_EQ(d->GetNumTimesTriggered(2, frames), 60);  // no limit
    EXPECT_EQ(d->GetNumTimesTriggered(1, frames), -1);
    EXPECT_EQ(d->GetNumTimesTriggered(1, once), 1);
    EXPECT_GT(untracked, once);
    EXPECT_EQ(d->GetNumTimesTriggered(99, untracked), -1);
    EXPECT_NE(d->FindTrigger(untracked), nullptr);

    // A particle's own triggers leave with it.
    ps->Clear();
    Frames(1);
    EXPECT_EQ(d->FindTrigger(down), nullptr);
    EXPECT_EQ(d->FindTrigger(frames), nullptr);
}

TEST_F(ParticleTriggersTest, AGlobalRegistrationReachesLaterBirthsAndWhenAskedTheLivingToo) {
    Make();
    Born();
    const int later = d->AddGlobalDistanceTraveledOneShot(1, 0, nullptr, "later", false);
    const int all =
        d->AddGlobalCustom([](CustomTriggerInfo& info) { info.doTrigger = true; }, nullptr, "all", true);
    ps->Emit(1);
    // The first of these two frames is the birth pass of particle 2, in which its triggers are not
    // evaluated. Particle 1 therefore fires "all" twice and particle 2 once, and the one-shot
    // reaches particle 2 in the second frame with a distance of 0, inside [0, 1).
    Frames(2);
    EXPECT_EQ(d->GetNumTimesTriggered(1, later), -1);
    EXPECT_EQ(d->GetNumTimesTriggered(2, later), 1);
    EXPECT_EQ(d->GetNumTimesTriggered(1, all), 2);
    EXPECT_EQ(d->GetNumTimesTriggered(2, all), 1);
}

}  // namespace
