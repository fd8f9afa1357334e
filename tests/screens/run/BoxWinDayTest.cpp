// The day-complete banner in a booted run scene: its text once it has popped in, and its count
// toward the paced "game_win" interstitial.

#include <gtest/gtest.h>

#include "run/core/RunSceneFixture.h"
#include "screens/run/GUIManager.h"
#include "services/QMXManager.h"

namespace {

class BoxWinDayTest : public Testing::RunSceneFixture {};

TEST_F(BoxWinDayTest, TheBannerNamesTheDayWonAndCountsTheWonScreenOnlyWhileTheDayIsWon) {
    StartRun();
    Seconds(2.1f);
    auto* hud = GRV::Scripts::Core::GUIManager::Instance();
    auto* label = hud->winDayPanel->GetComponent<Engine::Text>();
    QMXAdsManager* ads = QMXManager::InstanceRaw()->adsManager.Get();
    ASSERT_NE(ads, nullptr);
    const int wins = ads->countInterstitialWin;

    SetState(GameState::Win);
    Seconds(0.5f);
    EXPECT_EQ(label->text(), "Day 1 complete!");
    // The run asks once the won day's coins are in (none lie on the test zone's field).
    EXPECT_FALSE(reg->isShowInterstitialAdsWin->Value()) << "a one-shot request";
    EXPECT_EQ(ads->countInterstitialWin, wins + 1);

    SetState(GameState::Upgrade);
    reg->isShowInterstitialAdsWin->SetValue(true);
    EXPECT_EQ(ads->countInterstitialWin, wins + 1) << "no longer Win: not counted";
}

}  // namespace
