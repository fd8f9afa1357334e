/*
 * Drives a TweenPlayer that slides a panel along x and checks position, direction and arrival
 * events as frames go by. The fixture gives the player one track of 1 s from 0 to 10, so at 60
 * frames a second a forward run has x at ten times the elapsed seconds. Tests start play, step
 * time with Frames and compare x() with the forward and back counts, which the listeners raise.
 * Later ones change the time mode, the track's start, the ease and the wrap mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TweenPlayer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// A track built on the bare base: it only records the factors it is given.
class FactorTrack : public TweenTrack {
public:
    std::vector<float> factors;
    int entered = 0;
    void OnEnter() override { ++entered; }
    void Interpolate(float factor) override { factors.push_back(factor); }
};

class TweenPlayerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        panel = GameObject::Create("panel");
        player = panel->AddComponent<TweenPlayer>();
        player->duration = 1;
        slide = player->AddTrack<TweenLocalPositionTrack>();
        slide->target = panel;
        slide->from = {0, 0};
        slide->to = {10, 0};
        player->onForwardArrived.AddListener([this] { ++forward; });
        player->onBackArrived.AddListener([this] { ++back; });
        Frames(1);  // the player's first frame
    }
    float x() const { return panel->transform().localPosition().x; }

    GameObject* panel = nullptr;
    TweenPlayer* player = nullptr;
    TweenLocalPositionTrack* slide = nullptr;
    int forward = 0, back = 0;
};

TEST_F(TweenPlayerTest, PlaysForwardFromTheStartAndArrives) {
    // The panel is put off the path first, so the 0 read after PlayForward can only come from the
    // track's first sample.
    panel->transform().SetLocalPosition({7, 0});
    player->PlayForward(TweenPlayFrom::Start);
    EXPECT_EQ(x(), 0);  // the start is sampled at once
    Frames(30);
    EXPECT_NEAR(x(), 5, 0.01f);
    EXPECT_TRUE(player->isPlaying());
    Frames(30);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(back, 0);
    EXPECT_FALSE(player->isPlaying());
    Frames(10);
    EXPECT_EQ(forward, 1);
}

TEST_F(TweenPlayerTest, ClosingWhileOpeningTurnsBackFromTheCurrentPoint) {
    // A panel shown and closed before its show finished: back from where it stands, then off.
    player->onBackArrived.AddListener([this] { panel->SetActive(false); });
    player->PlayForward(TweenPlayFrom::Start);
    // 15 frames are a quarter second, so x stands near 2.5. The way back takes about as long, and
    // the 16 frames stepped below cover it.
    Frames(15);
    float turnedAt = x();
    player->PlayBackward(TweenPlayFrom::Current);
    EXPECT_EQ(player->direction(), TweenDirection::Backward);
    Frames(1);
    EXPECT_LT(x(), turnedAt);
    Frames(15);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(panel->activeSelf());

    // Closing a shown panel plays back from the end.
    panel->SetActive(true);
    // The opening above never arrived, so the single forward count comes from JumpToEnd, which
    // raises the event where Sample and Rewind do not.
    player->JumpToEnd();
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(x(), 10);
    player->PlayBackward(TweenPlayFrom::End);
    Frames(30);
    EXPECT_NEAR(x(), 5, 0.01f);
    EXPECT_EQ(back, 1);
}

TEST_F(TweenPlayerTest, StopRewindAndSampleRaiseNothing) {
    player->PlayForward(TweenPlayFrom::Start);
    Frames(30);
    player->Stop();
    float held = x();
    Frames(30);
    EXPECT_EQ(x(), held);
    EXPECT_NEAR(player->normalizedTime(), 0.5f, 0.01f);
    player->Rewind();
    EXPECT_EQ(x(), 0);
    player->Sample(1);
    EXPECT_EQ(x(), 10);
    // Neither counter ever goes down, so a zero sum means that both are zero.
    EXPECT_EQ(forward + back, 0);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(TweenPlayerTest, TimeModeDecidesWhetherItRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    player->PlayForward(TweenPlayFrom::Start);
    Frames(30);
    EXPECT_EQ(x(), 0);
    // The mode is switched in mid-play without a new call to PlayForward; 60 unscaled frames then
    // cover the whole second.
    player->timeMode = TimeMode::Unscaled;
    Frames(60);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(forward, 1);
}

TEST_F(TweenPlayerTest, TracksTakeTheirStartFromTheTargetOnEntering) {
    // With both flags set the start is read from the panel, 3, and the end counts from it: 3 + 2 =
    // 5. The from value given in SetUp plays no part.
    slide->startFromTarget = true;
    slide->relative = true;
    slide->to = {2, 0};
    panel->transform().SetLocalPosition({3, 0});
    player->Play();
    Frames(60);
    EXPECT_EQ(x(), 5);
    // Playing back does not enter again: the start read before stays.
    player->PlayBackward();
    Frames(60);
    EXPECT_EQ(x(), 3);
}

TEST_F(TweenPlayerTest, OpenTrackBaseGetsEasedFactorsAndTheEnterNotice) {
    auto* track = player->AddTrack<FactorTrack>();
    track->ease = Ease::OutQuad;
    player->duration = 0.5f;
    player->Play();
    Frames(15);
    EXPECT_EQ(track->entered, 1);
    ASSERT_FALSE(track->factors.empty());
    EXPECT_EQ(track->factors.front(), 0);
    EXPECT_NEAR(track->factors.back(), 0.75f, 0.01f);  // OutQuad at half time
    // The player goes on to its end, but a disabled track gets no further factors, not even the
    // last one.
    track->enabled = false;
    size_t seen = track->factors.size();
    Frames(15);
    EXPECT_EQ(track->factors.size(), seen);
}

TEST_F(TweenPlayerTest, LoopWrapModeStartsOverInsteadOfArriving) {
    player->wrapMode = TweenWrapMode::Loop;
    player->Play();
    Frames(75);  // a loop and a quarter
    EXPECT_NEAR(x(), 2.5f, 0.05f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(forward, 0);
}

}  // namespace
