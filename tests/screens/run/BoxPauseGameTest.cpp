// The pause box in a booted run scene: the HUD's pause button opens it and freezes the run, it
// shows the sound switches and the hero's stats, resumes, and asks before leaving for home.

#include <gtest/gtest.h>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "run/core/RunSceneFixture.h"
#include "screens/run/GUIManager.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "screens/run/pause/BoxPauseGame.h"

namespace {

using GRV::Scripts::Core::GUIManager;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;
using Quorvale::Scripts::UI::BoxPauseGame;

// Each test starts in a run that is already Playing with the box found but closed. Tests that need
// it open call Open(), which goes through the HUD button as a player would.
class BoxPauseGameTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        StartRun();
        // Waits out the PrePlay phase, so that resuming has a Playing state to return to.
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        // The argument includes inactive objects; the closed box would not be found without it.
        box = Engine::SceneManager::FindObjectOfType<BoxPauseGame>(true);
        ASSERT_NE(box, nullptr);
    }
    void Open() {
        ASSERT_TRUE(Engine::EventSystem::ClickElement("btnPause"));
        ASSERT_TRUE(box->gameObject().activeSelf());
    }

    BoxPauseGame* box = nullptr;
};

TEST_F(BoxPauseGameTest, ThePauseButtonFreezesTheRunAndShowsTheSwitchesAndTheHerosStats) {
    // The two switches get opposite values before the box opens, so a swapped pair or a switch
    // that ignores the stored value shows up.
    box->sfx->SetValue(false);
    box->music->SetValue(true);
    Open();
    EXPECT_EQ(State(), GameState::Pause);
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_FALSE(box->toggleSound->isOn());
    EXPECT_TRUE(box->toggleMusic->isOn());

    const auto record = reg->userDataVariable->Value();
    const auto& rows = box->boxStats->DataSource();
    ASSERT_EQ(rows.size(), record->CharacterItem()->stats.size()) << "one line per stat of the hero";
    // Each line has to carry the hero's own instance of the stat it names, not just any instance.
    for (const auto& info : rows) {
        ASSERT_NE(info->statInstance, nullptr) << info->stat->StatID;
        EXPECT_EQ(info->statInstance->StatID, info->stat->StatID);
    }

    ASSERT_TRUE(Engine::EventSystem::ClickElement("toggleSound"));
    EXPECT_TRUE(box->sfx->Value()) << "a switch takes effect at once";
    // Leaves the sound on even when the check above fails, since EXPECT does not end the test.
    box->sfx->SetValue(true);

    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnResume"));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST_F(BoxPauseGameTest, LeavingAsksInWordsOfThePlayModeAndYesLeavesTheRun) {
    int left = 0;
    // The listener captures a local by reference, so the handle is kept and the listener removed
    // before the test returns.
    auto listener = GUIManager::Instance()->OnNewGameEvent->AddListener([&left] { ++left; });
    Open();
    // Story has its own wording, while Endless and CoOp share one text. Every pass asks anew and
    // replaces the dialog data, and no question is answered inside the loop.
    for (PlayMode mode : {PlayMode::Story, PlayMode::Endless, PlayMode::CoOp}) {
        reg->modeGame->SetValueRaw(mode);
        box->ConfirmGotoHome();
        const auto& dialog = reg->dialogNotificationDataSoVariable->Value();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->dialogCanvasType, Quorvale::Scripts::UI::Popup::DialogCanvasType::Confirm);
        ASSERT_TRUE(dialog->confirmData.has_value());
        EXPECT_FALSE(dialog->confirmData->CallBackNo) << "No only closes the dialog";
        EXPECT_EQ(dialog->content, Engine::Localization::Translate(mode == PlayMode::Story
                                                                       ? "des/txt_confirm_quit_storymode"
                                                                       : "des/txt_confirm_quit_endless_mode"))
            << int(mode);
    }
    reg->modeGame->SetValueRaw(PlayMode::Story);
    EXPECT_EQ(left, 0) << "nothing leaves before Yes";
    // Answers the question left from the last pass; the counter shows that one Yes raises the
    // event exactly once.
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnConfirmYes"));
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_EQ(State(), GameState::Pause) << "the state stays Pause for the back-home sequence";
    GUIManager::Instance()->OnNewGameEvent->RemoveListener(listener);
}

TEST_F(BoxPauseGameTest, TheTestersFieldTakesWholeSecondsOffTheDayAndTextTakesNone) {
    // The test builds the text field itself and hands it to the box, which reads the seconds from
    // it in Hack().
    auto* field =
        Engine::GameObject::Create("timeDecrease", &box->gameObject())->AddComponent<Engine::Text>();
    box->timeDecrease = field;
    const float left = box->countDown->Value();
    field->SetText("abc");
    // Text that is not a number counts as zero seconds, so the countdown stays put; with "3" a
    // countdown of 20 would become 17.
    box->Hack();
    EXPECT_FLOAT_EQ(box->countDown->Value(), left);
    field->SetText("3");
    box->Hack();
    EXPECT_FLOAT_EQ(box->countDown->Value(), left - 3);
}

TEST_F(BoxPauseGameTest, AHeroMissingFromTheCatalogueLeavesTheStatListAsItWas) {
    Open();
    // Plain auto makes a copy here. A reference would compare the list with itself after the
    // second call and could never fail.
    const auto before = box->boxStats->DataSource();
    // With an empty list the comparison below would prove nothing.
    ASSERT_FALSE(before.empty());
    const auto record = reg->userDataVariable->Value();
    const std::string id = record->characterID;
    record->characterID = "NoSuchCharacter";
    box->InitBoxStats();
    // The rows are pointers, so equality means the very same row objects: the list was not rebuilt
    // with equal contents.
    EXPECT_EQ(box->boxStats->DataSource(), before);
    // Puts the real hero back into the record, which the running scene still uses.
    record->characterID = id;
}

}  // namespace
