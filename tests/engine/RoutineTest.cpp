/*
 * Checks coroutines and delayed calls owned by components, then the fixed-step clock and the
 * random generator. Routines take a counter or log by reference and write to it at each step, so
 * the tests read progress from plain local variables while Frames and Seconds drive the engine. A
 * started routine runs at once to its first wait, which is why many expected counts are one higher
 * than the number of frames run. Time scale and random state are global, so the tests set them
 * explicitly before relying on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class Host : public Component {};

class RoutineTest : public Testing::EngineFixture {
protected:
    // The frame run here means tests start after frame 1, and the frame numbers expected in the
    // start-order test count from there.
    void SetUp() override {
        Boot({});
        host = GameObject::Create("host")->AddComponent<Host>();
        Frames(1);
    }
    Host* host = nullptr;
};

// The counter is kept as a reference in the coroutine's frame, so the caller's variable must still
// exist whenever the routine resumes.
Routine WaitScaled(float s, int& done) {
    co_await WaitForSeconds(s);
    ++done;
}
Routine WaitReal(float s, int& done) {
    co_await WaitForSecondsRealtime(s);
    ++done;
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    int scaled = 0, real = 0;
    host->StartCoroutine(WaitScaled(0.5f, scaled));
    host->StartCoroutine(WaitReal(0.5f, real));
    // Both waits are already under way when time stops. The second that follows is twice the real
    // wait's length but adds nothing to the scaled one.
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // The scaled wait still needs its full 0.5 s, because nothing of it passed while the scale was
    // zero.
    Seconds(0.6f);
    EXPECT_EQ(scaled, 1);
}

Routine Child(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame();
    log.push_back(2);
}
Routine Parent(std::vector<int>& log) {
    log.push_back(0);
    co_await Child(log);
    log.push_back(3);
    // The log reaches four entries in the test, so this condition stays false and keeps the parent
    // alive for StopCoroutine to end.
    co_await WaitUntil([&log] { return log.size() > 10; });
    log.push_back(99);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<int> log;
    RoutineHandle h = host->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1})) << "a routine runs to its first wait when started";
    Frames(1);
    // The child's end and the parent's next step fall in the same frame: 2 and 3 are both there
    // after one frame, with no extra frame for the return.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(h.IsRunning());
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
}

// Ticks once when started and once per frame after that, so n frames give n + 1 ticks as long as
// nothing stops it.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    Frames(2);
    // One tick from the start plus two frames.
    EXPECT_EQ(ticks, 3);
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);

    host->SetEnabled(true);
    RoutineHandle again = host->StartCoroutine(Forever(ticks));
    GameObject::Destroy(&host->gameObject());
    Frames(2);
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheFrame) {
    std::vector<std::string> order;
    // The vector comes in as a parameter instead of a capture: captures live in the lambda object
    // and not in the coroutine's frame, so they would be tied to the lambda's lifetime.
    auto r = [](std::vector<std::string>& o) -> Routine {
        co_await WaitForEndOfFrame();
        o.push_back("end");
    };
    host->StartCoroutine(r(order));
    // Written after StartCoroutine has returned, so "started" coming first shows that the routine
    // stopped at its wait before adding anything.
    order.push_back("started");
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"started", "end"}));
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeAndCancelAll) {
    int a = 0, b = 0;
    host->Invoke("A", 0.5f, [&] { ++a; });
    host->Invoke("B", 0.5f, [&] { ++b; });
    EXPECT_TRUE(host->IsInvoking("A"));
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(a, 0);
    Time::SetTimeScale(1);
    // Cancelling by name removes B and leaves A, which still has its whole half second to go after
    // the stopped time.
    host->CancelInvoke("B");
    Seconds(0.6f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    host->Invoke("A", 0.1f, [&] { ++a; });
    // Without a name every pending call of this host is dropped, so the 0.1 s call never raises a
    // to 2.
    host->CancelInvoke();
    Seconds(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(host->IsInvoking());
}

// Starts its routine in Awake, as managers do for their start-up chains.
class StartsInAwake : public Component {
public:
    int steps = 0;
    RoutineHandle handle;

protected:
    void Awake() override { handle = StartCoroutine(Count(steps)); }
    // The counter refers to the component's own member, so the routine must not resume after the
    // component is gone.
    static Routine Count(int& n) {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }
};

TEST_F(RoutineTest, ARoutineStartedInAwakeRuns) {
    auto* direct = GameObject::Create("direct")->AddComponent<StartsInAwake>();
    GameObject* sleeper = GameObject::Create("sleeper");
    // Deactivated before the component is added, which holds Awake back until SetActive(true).
    sleeper->SetActive(false);
    auto* later = sleeper->AddComponent<StartsInAwake>();
    EXPECT_EQ(direct->steps, 1) << "the routine runs to its first wait at once";
    EXPECT_TRUE(direct->handle.IsRunning());
    EXPECT_EQ(later->steps, 0) << "an inactive object has not woken yet";

    sleeper->SetActive(true);  // Awake runs now, while the object is becoming active
    EXPECT_EQ(later->steps, 1);
    Frames(2);
    EXPECT_EQ(direct->steps, 3);
    EXPECT_EQ(later->steps, 3);
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesEveryOtherOwnersRunning) {
    std::vector<Host*> hosts;
    std::vector<RoutineHandle> handles;
    int ticks = 0;
    // Host i owns handles 2i and 2i + 1, which is how the flags expected below map to owners.
    for (int i = 0; i < 5; ++i) {
        hosts.push_back(GameObject::Create("h")->AddComponent<Host>());
        handles.push_back(hosts.back()->StartCoroutine(Forever(ticks)));
        handles.push_back(hosts.back()->StartCoroutine(Forever(ticks)));
    }
    RoutineHandle global = Routines::Start(Forever(ticks));
    size_t running = Routines::RunningCount();

    hosts[1]->StopAllCoroutines();
    GameObject::Destroy(&hosts[3]->gameObject());
    hosts[4]->StopCoroutine(handles[9]);
    Frames(1);
    std::vector<bool> alive;
    for (auto& h : handles) alive.push_back(h.IsRunning());
    // Host 1 loses handles 2 and 3, host 3 loses 6 and 7 with its object, and host 4 loses just 9.
    // That makes the five subtracted from the running count.
    EXPECT_EQ(alive, (std::vector<bool>{true, true, false, false, true, true, false, false, true, false}));
    EXPECT_TRUE(global.IsRunning());
    EXPECT_EQ(Routines::RunningCount(), running - 5);
    Routines::Stop(global);
    EXPECT_FALSE(global.IsRunning());
}

// The tag is taken by value so that the coroutine's frame owns it. The frame condition already
// holds at frame 1, when the routines start, yet "b4" is expected first: a condition is not tested
// in the frame in which its wait begins. It holds again at frames 4, 7 and 10, in step with the
// 0.05 s waits.
Routine Tagged(std::vector<std::string>& log, std::string tag, RoutineWait::Kind kind) {
    for (int i = 0; i < 3; ++i) {
        if (kind == RoutineWait::Kind::Seconds)
            co_await WaitForSeconds(0.05f);
        else if (kind == RoutineWait::Kind::RealSeconds)
            co_await WaitForSecondsRealtime(0.05f);
        else
            co_await WaitUntil([] { return Time::frameCount() % 3 == 1; });
        log.push_back(tag + std::to_string(Time::frameCount()));
    }
}

// Routines whose waits end in the same frame go on in the order they were started, whichever
// kind of wait each has.
TEST_F(RoutineTest, RoutinesDueTogetherGoOnInStartOrderWhateverTheirWait) {
    std::vector<std::string> log;
    using Kind = RoutineWait::Kind;
    host->StartCoroutine(Tagged(log, "a", Kind::Seconds));
    host->StartCoroutine(Tagged(log, "b", Kind::Until));
    host->StartCoroutine(Tagged(log, "c", Kind::RealSeconds));
    host->StartCoroutine(Tagged(log, "d", Kind::Seconds));
    // Started after frame 1: the clocks' waits end in frames 4 (0.05 s at 60 frames a second), 7
    // and 10, when the condition holds as well.
    Frames(9);
    EXPECT_EQ(log, (std::vector<std::string>{"a4", "b4", "c4", "d4", "a7", "b7", "c7", "d7", "a10", "b10",
                                             "c10", "d10"}));
}

// A handle of a stopped routine names nothing, also once another routine has taken its place.
TEST_F(RoutineTest, AStoppedRoutinesHandleLeavesTheOneInItsPlaceAlone) {
    int ticks = 0;
    RoutineHandle old = host->StartCoroutine(Forever(ticks));
    host->StopCoroutine(old);
    Frames(1);
    RoutineHandle now = host->StartCoroutine(Forever(ticks));
    // With equal slots, the slot number alone cannot tell the handles apart, so the checks below
    // prove that a handle also knows which routine it was given for.
    ASSERT_EQ(now.slot(), old.slot()) << "the runner reuses the place";
    EXPECT_FALSE(old.IsRunning());
    host->StopCoroutine(old);
    EXPECT_TRUE(now.IsRunning());
    const int before = ticks;
    Frames(2);
    EXPECT_EQ(ticks, before + 2);
}

// Routines stopped while they wait leave the others' times as they were, however many stop.
TEST_F(RoutineTest, ManyRoutinesStoppedWhileWaitingLeaveTheRestOnTime) {
    int done = 0;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 300; ++i)
        handles.push_back(host->StartCoroutine(WaitScaled(0.5f + 0.01f * float(i % 7), done)));
    Frames(1);
    // Keeps every fourth of the 300, which leaves 75. The waits range from 0.5 to 0.56 s, so
    // stopped and surviving routines are mixed throughout.
    for (size_t i = 0; i < handles.size(); ++i)
        if (i % 4 != 0) Routines::Stop(handles[i]);
    Frames(1);
    const size_t left = Routines::RunningCount();
    // Two frames and 0.45 s make about 0.48 s, just short of the shortest wait; the next 0.2 s
    // passes the longest.
    Seconds(0.45f);
    EXPECT_EQ(done, 0);
    Seconds(0.2f);
    EXPECT_EQ(done, 75);
    EXPECT_EQ(Routines::RunningCount(), left - 75);
}

TEST_F(RoutineTest, DelayedCallsDueTogetherRunInDueThenScheduledOrderAndMayCancelThemselves) {
    std::vector<std::string> order;
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    host->Invoke("late", 0.2f, [&] { order.push_back("late"); });
    other->Invoke("early", 0.1f, [&] { order.push_back("early"); });
    host->Invoke("early2", 0.1f, [&] { order.push_back("early2"); });
    int fired = 0;
    host->InvokeRepeating("tick", 0.05f, 0.05f, [&] {
        order.push_back("tick");
        if (++fired == 3) host->CancelInvoke("tick");
        // Scheduled from inside a call: never runs in the same pass, even when due at once.
        other->Invoke("nested", 0, [&] { order.push_back("nested"); });
    });
    Time::SetTimeScale(10);  // 1/6 s of scaled time a frame: several calls fall due together
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "early", "early2"}));
    Frames(4);
    // A repeating call runs at most once a pass and is next due one interval after its previous
    // due time: 0.05, 0.10, 0.15. In the second frame tick (0.10) therefore precedes nested (due
    // at about 0.167, when it was scheduled) and late (0.2). The third tick cancels itself, and
    // the nested call it scheduled runs a frame later.
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "early", "early2", "tick", "nested", "late", "tick",
                                               "nested", "nested"}));
    EXPECT_EQ(fired, 3) << "a repeating call that cancels itself stops";
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_FALSE(other->IsInvoking());
    Time::SetTimeScale(1);
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    Time::Reset();
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::TakeFixedSteps(), 5);
    Time::SetTimeScale(0);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::TakeFixedSteps(), 0);
    // A negative scale is clamped, so -3 reads back as 0 and time cannot run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
    // The clock is global and no fixture restores it here, so the zero scale must not be left for
    // later tests.
    Time::Reset();
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndRangesKeepTheirBounds) {
    // Mixes float and integer draws, so both kinds have to follow the seed for two sequences to
    // match.
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0.0f, 10.0f) + float(Random::Range(0, 100)));
        return v;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(first, draw());
    Random::InitState(43);
    EXPECT_NE(first, draw());

    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument, so callers need no check of their
    // own.
    EXPECT_EQ(Random::Range(7, 3), 7);
    bool sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.Magnitude(), 1.0001f);
        ASSERT_NEAR(Random::onUnitCircle().Magnitude(), 1.0f, 1e-4);
        // The integer range leaves out its upper bound, so 2 is the largest value Range(0, 3) can
        // give; this shows that it is in fact reached.
        sawMax = sawMax || n == 2;
    }
    EXPECT_TRUE(sawMax);
}

}  // namespace
