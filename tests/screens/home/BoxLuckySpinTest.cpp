// The lucky wheel box from its template on the global managers: spins pressed through its buttons,
// rewarded videos from the stand-in ad network, prizes, the 24-hour window and the milestone.

#include <gtest/gtest.h>

#include "data/config/GameConfig.h"
#include "data/save/SaveKeys.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "platform/AdNetwork.h"
#include "screens/home/HomeBoxFixture.h"
#include "screens/home/luckyspin/BoxLuckySpin.h"
#include "screens/home/wheel/SpinWheelManager.h"

namespace {

using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::SpinSetting;
using Quorvale::Scripts::UI::LuckySpin::BoxLuckySpin;
using Quorvale::Scripts::UI::LuckySpin::SpinWheelManager;
namespace Keys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Spins the wheel through its free and video buttons and follows the daily count, the 24-hour
// window, the prizes and the milestone in the saved keys. The tests control chance through the
// slice weights and time through a clock handed to the box. OpenBox must come before any use of
// the box or wheel, because it fetches both and then redraws the view with the test's clock. A
// spin ends only after its frames have run and its prize dialog has been closed, which SpinOnce
// takes care of.
class BoxLuckySpinTest : public Testing::HomeBoxFixture {
protected:
    void SetUp() override {
        HomeBoxFixture::SetUp();
        settings = &GameConfig::Instance()->spinSetting;
        // The tests address slices by index (0 gems, 4 pieces, 5 losing), so the number of slices
        // is checked up front.
        ASSERT_EQ(settings->slices.size(), 8u);
        clock = Engine::DateTime(2026, 5, 1, 12, 0, 0);
    }
    void OpenBox() {
        root = Open("BoxLuckySpin");
        box = root->GetComponent<BoxLuckySpin>();
        wheel = root->GetComponent<SpinWheelManager>();
        // The box reads two clocks, and both get the test's time so that they cannot disagree.
        // UpdateView at the end redraws what was first drawn before the clocks were replaced.
        box->localNow = [this] { return clock; };
        box->gameNow = [this] { return clock; };
        // A quicker wheel: the same rounds, ten times the speed.
        wheel->spinSpeed = 4000;
        wheel->minSpinSpeed = 400;
        box->UpdateView(true);
    }
    void ReopenBox() {
        root->SetActive(false);
        root->SetActive(true);
        Frames(1);
    }
    // Only this slice can be drawn.
    void OnlySlice(size_t index) {
        for (size_t i = 0; i < settings->slices.size(); ++i)
            settings->slices[i].weight = i == index ? 1.0f : 0.0f;
    }
    void WaitForWheel() {
        // The limit of 1200 frames ends the wait even if the wheel never stops. The extra frame
        // lets the box react to the stop.
        for (int i = 0; i < 1200 && wheel->IsWheelSpinning(); ++i) Frames(1);
        Frames(1);
    }
    // A spin from whichever button shows, its video watched, the wheel stopped and the prize closed.
    void SpinOnce() {
        // Read before the press, because the spin itself can change which button is shown.
        const bool free = box->btnSpinFree->gameObject().activeSelf();
        ASSERT_TRUE(Press(free ? "btnSpinFree" : "btnSpinWatchADS"));
        // A video spin starts only after its video has finished, so it needs a short wait that a
        // free spin does not.
        if (!free) Seconds(0.3f);
        ASSERT_TRUE(wheel->IsWheelSpinning());
        WaitForWheel();
        // The losing slice opens no dialog, so closing it is conditional.
        if (DialogOpen()) Press("btnConfirmIapReward");
    }
    std::string CountText() const { return box->txtCountRoll->text(); }

    SpinSetting* settings = nullptr;
    Engine::DateTime clock;
    Engine::GameObject* root = nullptr;
    BoxLuckySpin* box = nullptr;
    SpinWheelManager* wheel = nullptr;
};

TEST_F(BoxLuckySpinTest, FreeSpinsThenVideoSpinsThenNoneUntilTheWindowEnds) {
    OpenBox();
    OnlySlice(5);  // the losing slice: no dialogs in the way
    EXPECT_EQ(CountText(), "FREE");
    EXPECT_FALSE(box->countdownShown());
    const Engine::DateTime start = clock;
    std::vector<std::string> shown;
    // The day starts with 10 spins, 5 free and 5 by video. After the first spin 9 are left and the
    // text is still FREE; after the fifth 5 are left and it turns to 5/5; after the tenth it is
    // 0/5.
    for (int spin = 0; spin < 10; ++spin) {
        SpinOnce();
        // The clock moves on after each spin, so a spin that stamped the time again would differ
        // from the start.
        clock = clock.AddMinutes(1);
        shown.push_back(CountText());
        EXPECT_EQ(Keys::RollCountToday.Get(), 9 - spin);
        EXPECT_EQ(Keys::LastTimeRoll.Get(), start) << "only the window's first spin stamps it";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"FREE", "FREE", "FREE", "FREE", "5/5", "4/5", "3/5", "2/5",
                                               "1/5", "0/5"}));
    EXPECT_TRUE(box->btnSpinWatchADS->gameObject().activeSelf());
    EXPECT_FALSE(box->btnSpinFree->gameObject().activeSelf());
    // With no spins left the video button stays visible but cannot be pressed.
    EXPECT_FALSE(box->btnSpinWatchADS->interactable());
    EXPECT_EQ(Keys::TotalLuckyRolled.Get(), 10);
    EXPECT_TRUE(box->countdownShown());
    EXPECT_EQ(Lines("analytics.jsonl", "LuckySpin").size(), 10u);
    // The event carries the running total of spins, so the last one says 10.
    EXPECT_EQ(Lines("analytics.jsonl", "LuckySpin").back()["params"]["time"], "10");

    // Reopened a day after the window began: the full count, although the saved count is still 0.
    clock = start.AddHours(24);
    ReopenBox();
    EXPECT_EQ(CountText(), "FREE");
    EXPECT_FALSE(box->countdownShown());
    EXPECT_TRUE(Keys::LastTimeRoll.Exists()) << "the stamp stays until the next spin";
    SpinOnce();
    // The first spin after the old window has passed begins a new one at the current time.
    EXPECT_EQ(Keys::LastTimeRoll.Get(), clock);
}

TEST_F(BoxLuckySpinTest, TheCountdownEndingWhileOpenGivesBackEverySpin) {
    // 23 hours, 59 minutes and 58 seconds have passed, which leaves 2 seconds of the window.
    Keys::LastTimeRoll.Set(clock.AddHours(-23).AddMinutes(-59).AddSeconds(-58));
    Keys::RollCountToday.Set(0);
    OpenBox();
    Frames(1);
    EXPECT_EQ(CountText(), "0/5");
    EXPECT_EQ(box->txtCountDown->text(), "00:00:02");
    clock = clock.AddSeconds(2);
    Frames(1);
    // When the countdown runs out in an open box, the stamp is removed at once; in the reopened
    // box above it stayed until the next spin.
    EXPECT_FALSE(Keys::LastTimeRoll.Exists());
    EXPECT_EQ(CountText(), "FREE");
    EXPECT_FALSE(box->countdownShown());
}

TEST_F(BoxLuckySpinTest, PrizesGoToTheAccountOrThePiecesAndShowTheBoughtList) {
    OpenBox();
    const auto& gem = settings->slices[0].reward;
    const int gemsBefore = Main().inventory->GetQuantity(gem.item->ID, gem.item->categoryItem);
    OnlySlice(0);
    Press("btnSpinFree");
    EXPECT_TRUE(box->blockTouch->activeSelf());
    EXPECT_EQ(box->boosterFPS->Value(), 1) << "the frame rate is raised while the wheel turns";
    WaitForWheel();
    EXPECT_FALSE(box->blockTouch->activeSelf());
    EXPECT_EQ(box->boosterFPS->Value(), 0);
    EXPECT_EQ(Main().inventory->GetQuantity(gem.item->ID, gem.item->categoryItem), gemsBefore + gem.quantity);
    ASSERT_TRUE(DialogOpen());
    auto rows = Box().boxRewardDialog->GetItemsActive();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->txtValue->text(), "x20");
    Press("btnConfirmIapReward");

    const auto& pieces = settings->slices[4].reward;
    // This flag sends a prize to the character pieces, so the test relies on slice 4 having it.
    ASSERT_TRUE(settings->slices[4].characterPieces);
    const int piecesBefore = Pieces(pieces.item->ID);
    OnlySlice(4);
    SpinOnce();
    EXPECT_EQ(Pieces(pieces.item->ID), piecesBefore + pieces.quantity);
    EXPECT_EQ(Main().inventory->GetQuantity(pieces.item->ID, pieces.item->categoryItem), 0)
        << "pieces are never inventory items";
}

TEST_F(BoxLuckySpinTest, TheMilestoneCharacterComesWithTheSpinThatReachesIt) {
    const std::string id = settings->characterMainReward->ID;
    ASSERT_FALSE(Owns(id));
    // One spin short of the milestone: with 100 needed, the total starts at 99 and the next spin
    // reaches it.
    Keys::TotalLuckyRolled.Set(settings->countRollToClaim - 1);
    OpenBox();
    OnlySlice(0);
    Press("btnSpinFree");
    WaitForWheel();
    EXPECT_FALSE(Owns(id)) << "granted once the prize dialog is closed";
    Press("btnConfirmIapReward");
    EXPECT_TRUE(Owns(id));
    EXPECT_TRUE(dialog->boxCharacterUnlock->gameObject().activeSelf());
    EXPECT_FALSE(box->claimedMainRewardLayer->interactable());
    Press("btnCloseUnlock");
    // Counted after the milestone was granted, so the next spin, number 101, must leave the list
    // as it is.
    const size_t owned = Main().listCharacter.size();
    SpinOnce();
    EXPECT_EQ(Main().listCharacter.size(), owned) << "spins past the milestone grant nothing more";
}

TEST_F(BoxLuckySpinTest, AMilestoneEarnedButMissingIsGrantedWhenTheBoxOpens) {
    const std::string id = settings->characterMainReward->ID;
    // The total is 3 past the milestone while the character is not owned, so opening the box has
    // to make up for it.
    Keys::TotalLuckyRolled.Set(settings->countRollToClaim + 3);
    OpenBox();
    EXPECT_TRUE(Owns(id));
    EXPECT_FALSE(dialog->boxCharacterUnlock->gameObject().activeSelf()) << "without the unlock panel";
    EXPECT_EQ(box->textProcessMainReward->text(), "103/100");
    // The text shows the true 103/100, but the bar is capped at full.
    EXPECT_FLOAT_EQ(box->fillProcessMainReward->fillAmount(), 1.0f);
}

TEST_F(BoxLuckySpinTest, AVideoSpinWithoutAWatchedVideoCountsNothing) {
    // A stamp from this moment keeps the window open, so the saved count of 3 is used and not
    // reset.
    Keys::LastTimeRoll.Set(clock);
    Keys::RollCountToday.Set(3);
    OpenBox();
    EXPECT_EQ(CountText(), "3/5");

    // With no video to show, the press ends in a message and no spin.
    Platform::AdNetwork::SetRewardedAvailable(false);
    Press("btnSpinWatchADS");
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Box().des->text(), Engine::Localization::Translate("des/txt_no_video_available"));
    Press("btnConfirm");

    Platform::AdNetwork::SetRewardedAvailable(true);
    // The video is available this time but ends without a reward, a different failure with its own
    // message.
    Platform::AdNetwork::Script().rewardedResult = "skipped";
    Press("btnSpinWatchADS");
    EXPECT_TRUE(box->blockTouch->activeSelf());
    // The network closes the video without its reward and never answers the request: the box does
    // not stay blocked.
    Seconds(1);
    EXPECT_FALSE(box->blockTouch->activeSelf());
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Box().des->text(), Engine::Localization::Translate("des/txt_watch_video_failure"));
    EXPECT_FALSE(wheel->IsWheelSpinning());
    // Neither failed attempt uses up a spin or moves the player towards the milestone.
    EXPECT_EQ(Keys::RollCountToday.Get(), 3);
    EXPECT_EQ(Keys::TotalLuckyRolled.Get(), 0);
}

TEST_F(BoxLuckySpinTest, TheWeightedPickNeverTakesAWeightlessSliceButFallsBackToTheFirst) {
    OpenBox();
    struct Case {
        const char* name;
        std::vector<float> weights;
        int expected;
    };
    // With weight only on slice 6 each draw must give 6. With a total weight of 0 nothing can be
    // drawn, and the pick is slice 0.
    const Case cases[] = {
        {"one weighted slice", {0, 0, 0, 0, 0, 0, 2, 0}, 6},
        {"every weight 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < 8; ++i) settings->slices[i].weight = c.weights[i];
        for (int spin = 0; spin < 3; ++spin) {
            // The count and the stamp are refilled before each spin, so all three are free and the
            // daily limit plays no part.
            Keys::RollCountToday.Set(10);
            Keys::LastTimeRoll.Set(clock);
            box->UpdateView(true);
            box->StartSpin();
            // The slice is already decided when the spin starts, before the wheel has stopped.
            EXPECT_EQ(wheel->selected(), c.expected);
            WaitForWheel();
            if (DialogOpen()) Press("btnConfirmIapReward");
        }
    }
}

}  // namespace
