// The run HUD in a booted run scene: the state table over the run's screens, the timer, the bars
// and labels, and the back-home sequence through the dialog canvas.

#include <gtest/gtest.h>

#include "data/config/GameConfig.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "screens/run/GUIManager.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"

namespace {

using GRV::Scripts::Core::GUIManager;
using GRV::Scripts::Core::Health;
using GRV::Scripts::Core::HealthChange;

// Drives the run HUD from outside: a test sets the game state, a shared variable or an event, then
// reads the panels, labels and fills that changed in response. Set-up starts the run before it
// takes the HUD instance, and its fatal assertion keeps a test body from running on a null HUD.
// Fades and covers take time, so those tests step the clock and check both sides of the moment of
// change.
class GUIManagerTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        StartRun();
        hud = GUIManager::Instance();
        ASSERT_NE(hud, nullptr);
    }
    // A missing reference counts as not shown, so a negative check passes for a null panel too.
    static bool Shown(const Engine::Ref<ZentrikEngine::UI::UIElement>& panel) {
        return panel && panel->gameObject().activeSelf();
    }

    GUIManager* hud = nullptr;
};

TEST_F(GUIManagerTest, EveryStateOpensAndClosesItsScreens) {
    SetState(GameState::Win);
    EXPECT_TRUE(Shown(hud->winDayPanel));
    // Win is set again before every state, so each pass starts with the banner up. Without that,
    // the later passes would only see a hidden banner stay hidden.
    for (GameState state : {GameState::PrePlay, GameState::Playing, GameState::Pause, GameState::Revive}) {
        SetState(GameState::Win);
        SetState(state);
        EXPECT_FALSE(Shown(hud->winDayPanel)) << int(state) << ": only Win keeps the banner";
    }

    SetState(GameState::LevelUp);
    EXPECT_TRUE(Shown(hud->boxLevelUp));
    SetState(GameState::Upgrade);
    EXPECT_FALSE(Shown(hud->boxLevelUp)) << "LevelUp to Upgrade swaps the boxes";
    EXPECT_TRUE(Shown(hud->boxUpgrade));
    SetState(GameState::Playing);
    EXPECT_FALSE(Shown(hud->boxUpgrade));
    EXPECT_TRUE(hud->btnPause->interactable());
    SetState(GameState::Pause);
    EXPECT_FALSE(hud->btnPause->interactable()) << "pause is pressable only while Playing";

    SetState(GameState::YouWon);
    EXPECT_TRUE(Shown(hud->losePanel)) << "YouWon opens the end screen at once";
    EXPECT_FALSE(hud->hudInGame->activeSelf());
}

TEST_F(GUIManagerTest, LoseShowsTheBlackLayerFirstAndTheEndScreenWhenItHasFaded) {
    SetState(GameState::Lose);
    EXPECT_TRUE(Shown(hud->blackPanel));
    EXPECT_FALSE(Shown(hud->losePanel));
    EXPECT_FALSE(hud->coinObj->activeSelf());
    // The two waits bracket the fade: at 0.5 s the end screen must still be closed, and by 1.1 s
    // it must be open.
    Seconds(0.5f);
    EXPECT_FALSE(Shown(hud->losePanel)) << "the black layer is still fading in";
    Seconds(0.6f);
    EXPECT_TRUE(Shown(hud->losePanel));
}

TEST_F(GUIManagerTest, TheTimerShowsWholeSecondsAndStartsItsClockEffectAtFive) {
    SetState(GameState::Playing);
    // The fraction is dropped, not rounded: 4.9 shows "4".
    core->timeCountDown->SetValue(4.9f);
    EXPECT_EQ(hud->timeLabel->text(), "4");
    EXPECT_TRUE(hud->isShowEffectClock());
    core->timeCountDown->SetValue(0);
    EXPECT_FALSE(hud->isShowEffectClock()) << "off when the day's time is up";

    // The same 5.0 is written in Pause and then in Playing, so only the state can explain the
    // different results.
    SetState(GameState::Pause);
    core->timeCountDown->SetValue(5.0f);
    EXPECT_FALSE(hud->isShowEffectClock()) << "only while Playing";
    SetState(GameState::Playing);
    core->timeCountDown->SetValue(5.0f);
    EXPECT_TRUE(hud->isShowEffectClock());
}

TEST_F(GUIManagerTest, ExperienceBarFollowsTheLevelTable) {
    auto* config = GRV::Scripts::Core::GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The config is a shared instance, so the table is copied here and put back on the last line.
    const auto saved = config->levelConfig;
    config->levelConfig = {{1, 0}, {2, 100}, {3, 250}};
    struct Case {
        float exp;
        const char* level;
        float fill;
        const char* label;
    };
    // With 175 points the level starts at 100 and the next at 250: the label is 175 - 100 = 75 and
    // the fill 75 / 150 = 0.5. At 300 there is no next level, so the bar is full and the label
    // counts 50 past the last entry.
    for (const Case& c : {Case{100, "2", 0, "0"}, Case{175, "2", 0.5f, "75"}, Case{300, "3", 1, "50"}}) {
        hud->OnShowExp(c.exp);
        EXPECT_EQ(hud->levelCharacterLabel->text(), c.level) << c.exp;
        EXPECT_FLOAT_EQ(hud->fillExp->fillAmount(), c.fill) << c.exp;
        EXPECT_EQ(hud->expLabel->text(), c.label) << c.exp;
    }
    config->levelConfig = {{1, 50}, {2, 100}};
    hud->OnShowExp(20);
    EXPECT_EQ(hud->levelCharacterLabel->text(), "1");
    EXPECT_FLOAT_EQ(hud->fillExp->fillAmount(), 1) << "below the first entry the bar is full";
    EXPECT_EQ(hud->expLabel->text(), "0") << "and the label never goes negative";
    config->levelConfig = saved;
}

TEST_F(GUIManagerTest, HealthCoinsAndDayLabels) {
    Health* health = core->MainPlayer()->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    health->MaxHealth = 100;
    health->SetCurrentHealth(40);
    // The event carries the old health and then the new one. 40 of 100 fills 0.4 of the bar.
    Engine::EventBus::Trigger(HealthChange{&health->gameObject(), 100, 40});
    EXPECT_FLOAT_EQ(hud->fillHP->fillAmount(), 0.4f);
    EXPECT_EQ(hud->healthLabel->text(), "40/100");
    EXPECT_TRUE(hud->lowHPLayer->activeSelf());
    health->SetCurrentHealth(80);
    Engine::EventBus::Trigger(HealthChange{&health->gameObject(), 40, 80});
    EXPECT_FALSE(hud->lowHPLayer->activeSelf());

    reg->currentCoin->SetValue(12345);
    // 12345 / 1000 = 12.345 appears as 12.34K, without rounding up.
    EXPECT_EQ(hud->coinLabel->text(), "12.34K");
    reg->currentLevel->SetValue(3);
    EXPECT_EQ(hud->currentLevelGameLabel->text(), "DAY 3");
}

TEST_F(GUIManagerTest, EndlessDaysPastTheZoneMeasureAgainstTheFallBackZone) {
    // Ten endless levels and a fall-back zone of four: day 16 reads index 2, day 19 index 3.
    struct Case {
        int day, index;
    };
    // The expected values agree with taking day - 10, subtracting 4 once if that is 4 or more, and
    // holding the result at the last index. Day 19 gives 9, then 5, then 3, where a plain
    // remainder would give 1.
    for (Case c : {Case{16, 2}, Case{19, 3}, Case{14, 0}, Case{13, 3}})
        EXPECT_EQ(GUIManager::FallBackIndex(c.day, 10, 4), c.index) << c.day;
}

TEST_F(GUIManagerTest, BackHomeCoversFirstThenTearsTheRunDownAndLoadsHome) {
    int stateListeners = 0;
    auto id = reg->gameState->AddListener([&] { ++stateListeners; });
    hud->OnNewGameEvent->Raise();
    Seconds(0.5f);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Home"), nullptr) << "home loads only once covered";
    EXPECT_NE(State(), GameState::None);
    Seconds(0.6f);
    EXPECT_EQ(State(), GameState::None);
    EXPECT_EQ(stateListeners, 0) << "None is set without notice";
    EXPECT_EQ(reg->worldEntities->Count(), 0u);
    EXPECT_FALSE(reg->canContinue->Value());
    Frames(5);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Home"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("SampleScene"), nullptr);
    // The listener refers to a local counter, so it has to leave the register before the test
    // returns.
    reg->gameState->RemoveListener(id);
}

}  // namespace
