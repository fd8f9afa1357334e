/*
 * Checks tweens through the handles that Tween's factory calls return: values over time, delays,
 * loops, sequences, ids, pausing, killing and eases. Most tests create tweens, step the engine
 * with Frames or Seconds at 60 frames a second, then compare the driven value and callback counts
 * with numbers worked out by hand. A finished or killed tween is discarded and its handle tests
 * false, unless auto-kill was turned off. Active tweens are shared state across the engine, so the
 * count, the ids and the targets reach beyond a single handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TweenTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        object = GameObject::Create("mover");
    }
    // A float the tweens drive, reached through a getter and a setter.
    TweenHandle ValueTween(float& value, float end, float duration) {
        // Getter and setter hold a reference to the caller's float, so it must outlive the tween.
        // The linear ease keeps the value proportional to time, which lets tests state exact
        // midpoints.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    GameObject* object = nullptr;
};

TEST_F(TweenTest, EveryTestStartsWithNoTweens) {
    // The previous tests leave endless and paused tweens behind; shutting the app down drops them.
    float v = 0;
    ValueTween(v, 1, 1).SetLoops(-1);
    ValueTween(v, 1, 1).Pause();
    // A paused tween counts as active just like a running one.
    EXPECT_EQ(Tween::ActiveCount(), 2u);
    Engine::Application::Shutdown();
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    Boot({});
}

TEST_F(TweenTest, ValueTweenRunsToItsEndCompletesOnceAndIsDiscarded) {
    float v = 0;
    int updates = 0, completes = 0;
    TweenHandle h = ValueTween(v, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Frames(30);
    EXPECT_NEAR(v, 5, 0.01f);
    EXPECT_TRUE(h.IsPlaying());
    Frames(30);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    // One update per frame for 1 s, the frame that reaches the end included.
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(h);  // discarded: the handle tests empty
    Frames(10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0;
    TweenHandle h = ValueTween(v, 10, 1).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(v, 0);
    v = 4;       // moved during the delay: the tween starts from here
    // From 4 towards 10, three quarters of the way: 4 + 0.75 * 6 = 8.5. A start read at creation
    // would give 7.5 instead.
    Seconds(1);  // 0.25 s of delay left, then three quarters of the tween
    EXPECT_NEAR(v, 8.5f, 0.05f);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, TransformTweensMoveScaleAndRotateTheirObject) {
    object->transform().SetPosition({1, 1});
    Tween::Move(object->transform(), {3, 5}, 1).SetEase(Ease::Linear);
    // No ease is set on this and the rotation, since only their end values are checked and the
    // ease does not change those.
    Tween::Scale(object->transform(), 2.0f, 1);
    Tween::Rotate(object->transform(), 90, 1);
    Seconds(1);
    EXPECT_EQ(object->transform().position(), Vector2(3, 5));
    EXPECT_EQ(object->transform().localScale(), Vector2(2, 2));
    EXPECT_FLOAT_EQ(object->transform().rotation(), 90);

    // Relative: the end counts from where the object stands when the tween starts.
    GameObject* child = GameObject::Create("child", object);
    child->transform().SetLocalPosition({0, 1});
    // The start is read as (0, 1), so the relative end is (0, 1 + 2). Local coordinates keep the
    // parent's new position, scale and rotation out of the result.
    Tween::LocalMove(child->transform(), {0, 2}, 2).SetRelative();
    Seconds(2);
    EXPECT_EQ(child->transform().localPosition(), Vector2(0, 3));
}

TEST_F(TweenTest, IntColourAndAlphaTweens) {
    // -1 lies outside the tweened range of 0 to 24, so it cannot be mistaken for a written value.
    int frame = -1;
    std::vector<int> seen;
    Tween::To([&] { return 0; },
              [&](int f) {
                  frame = f;
                  seen.push_back(f);
              },
              24, 1.5f)
        .SetEase(Ease::OutQuart);
    Color colour{1, 0, 0, 1};
    Tween::ToAlpha([&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 0.5f);
    Color tint = Color::black();
    Tween::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::white(), 0.5f);
    Seconds(1.5f);
    EXPECT_EQ(frame, 24);
    // 1.5 s gives about 90 writes for only 25 whole numbers, so repeats are expected; being sorted
    // allows them and rules out a step back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(colour, Color(1, 0, 0, 0));  // only the alpha moved
    EXPECT_EQ(tint, Color::white());
}

TEST_F(TweenTest, UnscaledTweenAndSequenceRunAtTimeScaleZeroWhileScaledOnesStop) {
    float scaled = 0, unscaled = 0;
    int scaledCalls = 0, unscaledCalls = 0;
    ValueTween(scaled, 1, 1);
    ValueTween(unscaled, 1, 1).SetUnscaled();
    Tween::Sequence().AppendInterval(0.5f).AppendCallback([&] { ++unscaledCalls; }).SetUnscaled();
    Tween::Sequence().AppendInterval(0.5f).AppendCallback([&] { ++scaledCalls; });
    // The scale drops to zero only after the four are created, so the choice of clock has to take
    // effect while they run, not at creation.
    Time::SetTimeScale(0);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(scaledCalls, 0);
    Time::SetTimeScale(1);
    // The frozen 1.1 s is not made up later: the scaled tween starts from 0 now and reaches about
    // 0.6, and its sequence passes the 0.5 s mark once.
    Seconds(0.6f);
    EXPECT_GT(scaled, 0.5f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompletion) {
    float a = 0, b = 0, other = 0;
    int completes = 0;
    TweenHandle ha = ValueTween(a, 10, 1).SetId("SpawnEnemy").OnComplete([&] { ++completes; });
    ValueTween(b, 10, 1).SetId("SpawnEnemy").OnComplete([&] { ++completes; });
    TweenHandle ho = ValueTween(other, 10, 1).SetId("Dialogue");
    // 6 frames are 0.1 s, which brings a and b to about 1 of 10, far from complete when they are
    // killed.
    Frames(6);

    // Kill returns how many tweens matched; without the second argument it leaves values in place
    // and skips OnComplete.
    EXPECT_EQ(Tween::Kill("SpawnEnemy"), 2);
    EXPECT_FALSE(ha);
    EXPECT_LT(a, 10);  // left where it stood
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(ho.IsPlaying());

    float c = 0, d = 0;
    ValueTween(c, 10, 1).SetId(int64_t(42)).OnComplete([&] { ++completes; });
    ValueTween(d, 10, 1).SetTarget(object).OnComplete([&] { ++completes; });
    Frames(6);
    // Passing true completes the tween before discarding it: the end value is written and
    // OnComplete runs.
    EXPECT_EQ(Tween::Kill(int64_t(42), true), 1);
    EXPECT_EQ(c, 10);  // completed: at its end, its callback ran
    EXPECT_EQ(Tween::KillTarget(object, true), 1);
    EXPECT_EQ(d, 10);
    // One completion each from c and d; the two killed plainly added none.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Tween::Kill("SpawnEnemy"), 0);  // gone already
    // Only the "Dialogue" tween is left, as neither the ids nor the target matched it.
    EXPECT_EQ(Tween::ActiveCount(), 1u);
    Tween::KillAll();
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseAndPlayByIdAndHandle) {
    float v = 0;
    TweenHandle h = ValueTween(v, 1, 1).SetId("SpawnEnemy");
    Frames(6);
    EXPECT_EQ(Tween::Pause("SpawnEnemy"), 1);
    float held = v;
    Frames(30);
    EXPECT_EQ(v, held);
    // Paused means not playing but still active, so the handle stays usable for Play and Complete.
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    Tween::Play("SpawnEnemy");
    Frames(6);
    EXPECT_GT(v, held);
    h.TogglePause();
    EXPECT_FALSE(h.IsPlaying());
    // The second toggle sets it playing again, so Complete acts on a running tween, writes the end
    // value and discards it.
    h.TogglePause();
    h.Complete();
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(h);
}

// One row of the loop table: the settings of a tween and what must hold after it has played for
// the given time.
struct LoopCase {
    int loops;
    LoopType type;
    float seconds;   // played so far
    float expected;  // value of a linear 0 -> 10 tween over 1 s
    int steps;       // step completions so far
    bool active;
};

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // On yoyo, odd passes run forward and even ones back. At 1.25 s the second pass is a quarter
    // done: 10 - 2.5 = 7.5. Three passes end forward, at 10; the endless one at 10.5 s is halfway
    // through its eleventh pass, forward again, at 5 after 10 steps.
    const LoopCase cases[] = {
        {2, LoopType::Restart, 1.5f, 5, 1, true},
        {2, LoopType::Restart, 2.0f, 10, 2, false},
        {2, LoopType::Yoyo, 1.25f, 7.5f, 1, true},
        {2, LoopType::Yoyo, 2.0f, 0, 2, false},  // back where it began
        {3, LoopType::Yoyo, 3.0f, 10, 3, false},
        {-1, LoopType::Yoyo, 10.5f, 5, 10, true},  // endless
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, yoyo " << (c.type == LoopType::Yoyo) << ", "
                                        << c.seconds << " s");
        float v = 0;
        int steps = 0, completes = 0;
        TweenHandle h =
            ValueTween(v, 10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
                ++completes;
            });
        Seconds(c.seconds);
        // One frame moves the value by 10 / 60, about 0.17, so the tolerance forgives being a
        // single frame off.
        EXPECT_NEAR(v, c.expected, 0.2f);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(bool(h), c.active);
        EXPECT_EQ(completes, c.active ? 0 : 1);
        // The tween's callbacks refer to locals of this pass, so one still running, such as the
        // endless case, must go before they do. For a finished tween this has no effect.
        h.Kill();
    }
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallbacks) {
    std::vector<std::pair<std::string, int>> log;  // what happened, at which frame
    auto at = [&](std::string what) { log.push_back({std::move(what), int(Time::frameCount())}); };
    Transform& t = object->transform();
    // Scale up and back down while moving, then call back: a swing and the blow that follows it.
    TweenHandle s = Tween::Sequence();
    // Times on the line: scale up 0 to 0.5, the joined move from the same start 0 to 1, scale down
    // 0.5 to 1. The interval is added after the latest end, giving 1.5 s, and the last callback
    // sits there.
    s.Append(Tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::Move(t, {4, 0}, 1).SetEase(Ease::Linear))
        .Insert(0.5f, Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { at("quarter"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { at("end"); })
        .OnComplete([&] { at("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Seconds(0.5f);
    EXPECT_NEAR(t.localScale().x, 2, 1e-4f);
    EXPECT_NEAR(t.position().x, 2, 1e-4f);
    Seconds(0.25f);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);  // the second scale starts from where the first ended
    Seconds(0.75f);
    EXPECT_EQ(t.localScale(), Vector2(1, 1));
    EXPECT_EQ(t.position(), Vector2(4, 0));
    // A fatal check, because the lines below index three entries.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], std::make_pair(std::string("quarter"), 15));
    // 1.5 s is frame 90; the callback at the very end still runs before OnComplete in that same
    // frame.
    EXPECT_EQ(log[1], std::make_pair(std::string("end"), 90));
    EXPECT_EQ(log[2], std::make_pair(std::string("complete"), 90));
    EXPECT_FALSE(s);
}

TEST_F(TweenTest, LoopingSequenceRepeatsItsCallbacks) {
    // A wave: a request, then a wait, three times, from 0.5 s on.
    std::vector<int> frames;
    TweenHandle wave = Tween::Sequence();
    wave.AppendCallback([&] { frames.push_back(int(Time::frameCount())); }).AppendInterval(1).SetLoops(3);
    TweenHandle outer = Tween::Sequence().SetId("SpawnEnemy");
    // The wave is 1 s long and starts at 0.5 s, so its callback falls at 0.5, 1.5 and 2.5 s, which
    // are frames 30, 90 and 150. The whole lasts 3.5 s and is over within the 4 stepped.
    outer.AppendInterval(0.5f).Append(wave);
    Seconds(4);
    EXPECT_EQ(frames, (std::vector<int>{30, 90, 150}));
    EXPECT_FALSE(outer);

    // A yoyo sequence plays its callbacks again on the way back, and its tweens backward.
    int calls = 0;
    TweenHandle yoyo = Tween::Sequence();
    yoyo.Append(Tween::LocalMove(object->transform(), {1, 0}, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    // 0.4 s into the way back x is 1 - 0.4 = 0.6. The callback point at 0.5 s is met again at 1.5
    // s, so only one call has happened yet.
    Seconds(1.4f);
    EXPECT_NEAR(object->transform().localPosition().x, 0.6f, 1e-3f);
    EXPECT_EQ(calls, 1);
    Seconds(0.65f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(object->transform().localPosition(), Vector2(0, 0));
}

TEST_F(TweenTest, ReusableTweenRestartsWithNewValues) {
    // A push tween built once, paused and kept; every push restarts it from where the object is.
    int arrivals = 0;
    // With auto-kill off the tween stays active after it completes, which is what allows Restart
    // to use the same handle for each push.
    TweenHandle push = Tween::Move(object->transform(), {0, 0}, 0.5f)
                           .SetEase(Ease::OutExpo)
                           .SetUnscaled()
                           .SetAutoKill(false)
                           .OnComplete([&] { ++arrivals; });
    push.Pause();
    Seconds(1);
    EXPECT_EQ(arrivals, 0);
    for (int i = 1; i <= 2; ++i) {
        Vector2 from = object->transform().position();
        // ChangeValues sets both ends, so the first pass goes from 0 to 1 and the second from 1 to
        // 2.
        push.ChangeValues(from, from + Vector2{1, 0});
        push.Restart();
        // Slightly longer than the 0.5 s tween, so each push has completed before the checks.
        Seconds(0.6f);
        EXPECT_EQ(arrivals, i);
        EXPECT_TRUE(push.IsActive());
        EXPECT_FALSE(push.IsPlaying());
        EXPECT_EQ(object->transform().position(), Vector2(float(i), 0));
    }
}

TEST_F(TweenTest, TweenOfADestroyedTargetKillsItselfSilently) {
    int completes = 0, writes = 0;
    TweenHandle move = Tween::Move(object->transform(), {5, 5}, 1).OnComplete([&] { ++completes; });
    TweenHandle paused = Tween::Scale(object->transform(), 2.0f, 1);
    paused.Pause();
    GameObject* holder = GameObject::Create("holder");
    float fill = 0;
    // The two lambdas tell the tween nothing about an object; SetTarget is what ties its life to
    // holder.
    TweenHandle value = Tween::To([&] { return fill; },
                                  [&](float v) {
                                      fill = v;
                                      ++writes;
                                  },
                                  1.0f, 1)
                            .SetTarget(holder)
                            .OnComplete([&] { ++completes; });
    TweenHandle seq = Tween::Sequence();
    seq.Append(Tween::Scale(holder->transform(), 3.0f, 1)).OnComplete([&] { ++completes; });
    Frames(6);
    GameObject::Destroy(object);
    GameObject::Destroy(holder);
    Frames(1);  // destroyed at the end of this frame
    // Counted after the frame in which the objects went, since writes during that frame are still
    // allowed.
    int writesBefore = writes;
    Frames(2);
    EXPECT_FALSE(move);
    EXPECT_FALSE(paused);
    EXPECT_FALSE(value);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(Tween::KillTarget(holder, true), 0);
    // Long enough for the sequence to reach its end and complete although its only child has lost
    // its target.
    Seconds(1);
    EXPECT_EQ(completes, 1);  // only the sequence, whose own target stayed alive; its dead child was skipped
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float a = 0, b = 0;
    TweenHandle second;
    TweenHandle first = ValueTween(a, 1, 0.1f);
    first.OnUpdate([&] {
        // The test on second keeps the replacement to a single creation. Killing first from inside
        // its own update must neither break the running update nor stop the new tween from being
        // added.
        if (a > 0.5f && !second) {
            first.Kill();
            second = ValueTween(b, 1, 0.1f);
        }
    });
    Seconds(0.5f);
    EXPECT_FALSE(first);
    EXPECT_EQ(b, 1);

    // A sequence killing itself from its own callback stops there.
    int after = 0;
    TweenHandle s = Tween::Sequence();
    // Both callbacks lie at time 0 and would run in the same frame, so the kill has to take effect
    // between them. The id is set last but is looked up only when the callback runs.
    s.AppendCallback([&] { Tween::Kill("self"); }).AppendCallback([&] { ++after; }).SetId("self");
    Frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(s);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
    float a = 0, b = 0;
    TweenHandle old = ValueTween(a, 1, 0.05f);
    Seconds(0.2f);  // done and discarded; its slot is free
    TweenHandle fresh = ValueTween(b, 1, 1);
    // Both calls through the old handle must do nothing; otherwise they would kill or pause the
    // new tween.
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_NE(old, fresh);
}

TEST_F(TweenTest, EasesMeetTheirEndsAndShapes) {
    // Walks the enum by number, so an ease is covered only if its value lies between Linear and
    // InOutElastic.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutElastic); ++e) {
        SCOPED_TRACE(EnumName(Ease(e)));
        // Exact equality on purpose: a tween has to land on its end value, not close to it.
        EXPECT_EQ(EaseEvaluate(Ease(e), 0), 0);
        EXPECT_EQ(EaseEvaluate(Ease(e), 1), 1);
    }
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutQuad, 0.5f), 0.75f);
    // The first half of InOutQuad is 2 * t * t, here 2 * 0.0625 = 0.125; OutQuart below is 1 -
    // 0.5^4 = 0.9375.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutQuart, 0.5f), 0.9375f);
    EXPECT_NEAR(EaseEvaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.7f), 1);  // overshoots
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0);
    // 1 / 2.75 is the first touch of the bounce, where the curve meets 1 before it falls back.
    EXPECT_NEAR(EaseEvaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);
    // 1 - 2^(-10 * 0.3) = 0.875, just above the bound.
    EXPECT_GT(EaseEvaluate(Ease::OutExpo, 0.3f), 0.87f);

    // An authored curve as the ease: rises to 1 by the middle and holds.
    AnimationCurve curve{{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1);
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f, 1e-6f);
    float v = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1).SetEase(curve);
    // Half the time is enough: the curve is already at 1 there, so v is at its full end value of
    // 10.
    Seconds(0.5f);
    EXPECT_NEAR(v, 10, 1e-3f);
}

}  // namespace
