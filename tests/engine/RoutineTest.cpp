#include <gtest/gtest.h>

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
    void SetUp() override {
        Boot({});
        host = GameObject::Create("host")->AddComponent<Host>();
        Frames(1);
    }
    Host* host = nullptr;
};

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
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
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
    co_await WaitUntil([&log] { return log.size() > 10; });
    log.push_back(99);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<int> log;
    RoutineHandle h = host->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1})) << "a routine runs to its first wait when started";
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(h.IsRunning());
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
}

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
    auto r = [](std::vector<std::string>& o) -> Routine {
        co_await WaitForEndOfFrame();
        o.push_back("end");
    };
    host->StartCoroutine(r(order));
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
    host->CancelInvoke("B");
    Seconds(0.6f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    host->Invoke("A", 0.1f, [&] { ++a; });
    host->CancelInvoke();
    Seconds(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(host->IsInvoking());
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    Time::Reset();
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::TakeFixedSteps(), 5);
    Time::SetTimeScale(0);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::TakeFixedSteps(), 0);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::Reset();
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndRangesKeepTheirBounds) {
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
        sawMax = sawMax || n == 2;
    }
    EXPECT_TRUE(sawMax);
}

}  // namespace
