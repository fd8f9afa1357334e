// The revive box in a booted run scene: the hero really dies, the run manager offers the revive and
// the HUD opens the box; the ad network's stand-in answers the videos.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "platform/AdNetwork.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "screens/run/GUIManager.h"
#include "screens/run/revive/BoxRevive.h"
#include "services/QMXIAPManager.h"
#include "services/QmxLogEventData.h"

namespace {

using GRV::Scripts::Core::Character;
using GRV::Scripts::Core::GUIManager;
using GRV::Scripts::Core::Health;
using Quorvale::Scripts::UI::Revive::BoxRevive;

class BoxReviveTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        StartRun();
        // Playing is only reached after the run's start has played out, and a death before that
        // would not test a revive in the middle of play.
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        hero = core->MainPlayer();
        // Read before the death, because the revive adds a hold of its own on the waves. The
        // watched-video test compares against this number to show that hold was given back.
        spawnPauseBefore = core->PauseSpawn();
        hero->GetComponent<Health>()->CauseDamage(1e9, nullptr, nullptr, nullptr);
        // The offer comes some frames after the death, so the loop steps until the state changes.
        // The cap of 200 frames turns an offer that never comes into a failed assert instead of a
        // hang.
        for (int frame = 0; frame < 200 && State() != GameState::Revive; ++frame) Frames(1);
        ASSERT_EQ(State(), GameState::Revive);
        box = GUIManager::Instance()->revivePanel->GetComponent<BoxRevive>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(BoxOpen());
        // The countdown starts at 5 s, so every wait in the tests is counted from one frame in:
        // 2.4 s there means slightly more than 2.4 s of countdown.
        Frames(1);  // the box's first frame
    }

    // How often the run entered this state.
    int Entered(const std::string& state) const {
        // The history keeps repeats, so a run that was lost twice would give 2 here, where a look
        // at the current state could not tell.
        const std::vector<std::string> names = StateNames();
        return int(std::count(names.begin(), names.end(), state));
    }
    bool BoxOpen() const { return box->gameObject().activeSelf(); }
    bool NoThanksShown() const { return box->noThanksPanel->gameObject().activeSelf(); }
    // The text of the dialog canvas's Normal layout, when that layout shows.
    std::string DialogText() const {
        // With no request set the text reads as empty, so a missing dialog fails the comparison
        // instead of dereferencing null.
        const auto& request = reg->dialogNotificationDataSoVariable->Value();
        return request ? request->content : "";
    }
    void PressDialogOk() { ASSERT_TRUE(Engine::EventSystem::ClickElement("btnConfirm")); }

    // The shared course of both no-video tests, which differ only in how they rig the network
    // beforehand. A failed ASSERT leaves just this helper, so callers keep nothing after it that
    // relies on its success.
    void ExpectToldAndLostOnTheOk() {
        // Clears the last event, so a value found after the press can only have come from the
        // press.
        reg->logCloudEventString->SetValueRaw(nullptr);
        ASSERT_TRUE(Engine::EventSystem::ClickElement("btnRevive"));
        EXPECT_TRUE(reg->logCloudEventString->Value()) << "Revival is sent at every press";
        Frames(2);
        EXPECT_EQ(DialogText(), Engine::Localization::Translate("des/txt_no_video_available"));
        EXPECT_TRUE(BoxOpen()) << "the box waits for the OK";
        // Longer than the whole 5 s countdown. Had it kept running, the box would have closed and
        // the run would already be lost.
        Seconds(6);
        EXPECT_EQ(State(), GameState::Revive) << "the countdown stopped at the press";
        PressDialogOk();
        Seconds(0.1f);
        EXPECT_FALSE(BoxOpen());
        Seconds(0.5f);
        EXPECT_EQ(State(), GameState::Lose);
        EXPECT_TRUE(hero->IsDead());
    }

    Character* hero = nullptr;
    BoxRevive* box = nullptr;
    int spawnPauseBefore = 0;
};

TEST_F(BoxReviveTest, TheCountdownShowsWholeSecondsOpensTheDeclineAtHalfTimeAndEndsInTheLoss) {
    EXPECT_EQ(box->txtCountdown->text(), "4") << "5 s less one frame";
    EXPECT_FALSE(NoThanksShown());
    // 2.4 s plus the first frame stays under half of 5 s; the next 0.1 s carries it over 2.5 s.
    Seconds(2.4f);
    EXPECT_FALSE(NoThanksShown());
    Seconds(0.1f);
    EXPECT_TRUE(NoThanksShown()) << "the decline control comes after half the time";
    EXPECT_TRUE(box->btnRevive->interactable());
    // Now 4.5 s and a frame have gone, leaving just under 0.5 s, so the button is locked while the
    // box still stands.
    Seconds(2.0f);
    EXPECT_FALSE(box->btnRevive->interactable()) << "no presses in the last half second";
    EXPECT_TRUE(BoxOpen());
    Seconds(0.5f);
    EXPECT_FALSE(BoxOpen()) << "closed at 0";
    EXPECT_EQ(State(), GameState::Revive);
    Seconds(0.5f);
    EXPECT_EQ(State(), GameState::Lose) << "the loss 500 ms after the box closed";
    // Leaves time for a second ending to arrive, since both the countdown and the button can end
    // the opening.
    Seconds(3);
    EXPECT_EQ(StateNames().back(), "Lose") << "one loss";
}

TEST_F(BoxReviveTest, AWatchedVideoRevivesTheHeroAtHalfHealthImmortalAndPlayResumes) {
    // Taken before the press and compared for equality a second later, so even one frame of
    // further countdown would fail.
    const float left = box->timeCountDown();
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnRevive"));
    ASSERT_TRUE(reg->logCloudEventString->Value());
    EXPECT_EQ(reg->logCloudEventString->Value()->CloudLogEventData.at("Revival"),
              (std::vector<std::string>{"chapter", "00", "level", "01"}));
    Seconds(1);
    EXPECT_FLOAT_EQ(box->timeCountDown(), left) << "pressing revive freezes the countdown";
    EXPECT_FALSE(NoThanksShown()) << "and the decline timer";

    // With the second already waited this makes 3.1 s, past the video's end but only 0.1 s into
    // the 500 ms wait, which is why the state below is still Revive.
    Seconds(2.1f);  // the stand-in's video is 3 s of real time
    EXPECT_FALSE(hero->IsDead());
    Health* health = hero->GetComponent<Health>();
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), health->MaxHealth / 2);
    EXPECT_TRUE(health->Immortal());
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(State(), GameState::Revive) << "play resumes 500 ms after the box closed";
    Seconds(0.5f);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_EQ(core->PauseSpawn(), spawnPauseBefore) << "the revive's hold on the waves is released";
    // Counted from the return to Playing, so the 2 s of immortality do not run out during the wait
    // after the box closes.
    Seconds(2.1f);
    EXPECT_FALSE(health->Immortal()) << "2 s of play";
    EXPECT_EQ(Entered("Lose"), 0);
}

TEST_F(BoxReviveTest, WithAdRemovalBoughtTheReviveComesAtOnce) {
    QMXIAPManager::InstanceRaw()->UnlockNoAds();
    // The count is taken first and compared afterwards, so shows from earlier in the process do
    // not matter.
    const int shows = Platform::AdNetwork::RewardedShowCount();
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnRevive"));
    // No time passes between the press and this check: the revive happens inside the click itself.
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(Platform::AdNetwork::RewardedShowCount(), shows) << "no video";
    EXPECT_FALSE(BoxOpen());
    Seconds(0.5f);
    EXPECT_EQ(State(), GameState::Playing);
}

// No video ready, or one that fails to show: the player is told and the run is lost on the OK.
TEST_F(BoxReviveTest, NoVideoReadyTellsThePlayerAndLosesOnTheOk) {
    // Has to be set before the press, which is when the box asks for a video.
    Platform::AdNetwork::SetRewardedAvailable(false);
    ExpectToldAndLostOnTheOk();
}

TEST_F(BoxReviveTest, AVideoThatFailsToShowTellsThePlayerAndLosesOnTheOk) {
    // A video is still on offer here and only its showing fails, so the message is reached through
    // the failed result and not for want of a video.
    Platform::AdNetwork::Script().rewardedResult = "failed";
    ExpectToldAndLostOnTheOk();
}

TEST_F(BoxReviveTest, OneOpeningEndsOnceWhateverOrderTheVideoSignalsComeIn) {
    // A closed notice before the result: the opening ends as a loss, and the late success does
    // not bring the hero back.
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnRevive"));
    // Raised by hand while the video is still up, ahead of any result. This first signal settles
    // the opening.
    Platform::AdNetwork::onRewardedVideoAdClosed.Invoke();
    box->CallBackVideoToRevive(QMXAdsManager::ShowAdsStatus::SUCCESS);
    EXPECT_TRUE(hero->IsDead());
    // Longer than the 3 s video, so the signals of the show started by the press also have time to
    // arrive and must change nothing.
    Seconds(4);
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_EQ(Entered("Lose"), 1);
    EXPECT_EQ(Entered("Playing"), 1) << "only the day's start";
}

TEST_F(BoxReviveTest, TheDeclineEndsTheRunAsALoss) {
    // Past the half time of 2.5 s; before that the decline control is hidden and could not be
    // clicked.
    Seconds(2.6f);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnNoThanks"));
    EXPECT_FALSE(BoxOpen());
    Seconds(0.5f);
    EXPECT_EQ(State(), GameState::Lose);
    Seconds(3);
    EXPECT_EQ(Entered("Lose"), 1);
}

}  // namespace
