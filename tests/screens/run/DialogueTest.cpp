// The story dialogues: the subtitle view typing lines on real time, taps, the tutorial manager's
// once-only dialogues and their effect on a run.

#include <gtest/gtest.h>

#include <fstream>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Template.h"
#include "engine/audio/AudioSource.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "screens/run/DialogueTutorialManager.h"
#include "screens/run/dialogue/DialogueGraph.h"
#include "screens/run/dialogue/GRVDialogueView.h"
#include "services/QMXCloudManager.h"
#include "services/QmxLogEventData.h"

namespace {

using namespace Quorvale::Scripts::UI::Dialogue;
using GRV::Scripts::Core::GameState;
using Quorvale::Scripts::UI::DialogueTutorialManager;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

DialogueTree Lines(std::initializer_list<std::pair<const char*, const char*>> lines) {
    DialogueTree tree;
    for (auto [actor, text] : lines) tree.lines.push_back({actor, {text, "", ""}});
    return tree;
}

// The dialogue objects of the run scene on their own.
class DialogueViewTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot({});
        root = Engine::Template::Find("DialogueTutorialManager")->Instantiate();
        Frames(1);
        runner = root->GetComponentInChildren<DialogueTreeController>();
        view = root->GetComponentInChildren<GRVDialogueView>();
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(view, nullptr);
    }

    std::string Speech() const { return view->actorSpeech->text(); }
    bool PanelShown() const { return view->subtitlesGroup->gameObject().activeSelf(); }
    bool SignShown() const { return view->waitInputIndicator->gameObject().activeSelf(); }
    uint32_t TypingSounds() const {
        auto* source = view->gameObject().GetComponent<Engine::AudioSource>();
        return source ? source->playCount() : 0;
    }
    // Frames until the runner leaves line `line` (or ends), at most limit.
    int FramesOnLine(int line, int limit = 600) {
        int frames = 0;
        while (runner->currentLine() == line && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    Engine::GameObject* root = nullptr;
    DialogueTreeController* runner = nullptr;
    GRVDialogueView* view = nullptr;
};

TEST_F(DialogueViewTest, ALineTypesOnRealTimeWithLongerPausesAfterPunctuationThenWaitsItsFinalDelay) {
    view->skipOnInput = false;
    bool finished = false;
    runner->StartDialogue(Lines({{"Elder", "ab,cdef."}, {"Hero", ""}}), [&] { finished = true; });
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(view->actorName->text(), "Elder");
    EXPECT_EQ(Speech(), "");
    // The run may be frozen: the view does not care.
    Engine::Time::SetTimeScale(0);
    Frames(3);  // the first character's delay (0.05 s)
    EXPECT_EQ(Speech(), "a");
    Frames(3 + 3 + 6);  // b, then the comma with its extra 0.1 s
    EXPECT_EQ(Speech(), "ab,");

    // Eight characters of 0.05 s, 0.1 s after the comma, 0.5 s after the full stop, 1.2 s at the end
    // and one frame: 2.2 s of real time, 133 frames of 1/60 s (a frame of slack for rounding).
    const int frames = 12 + FramesOnLine(0);
    EXPECT_NEAR(frames, 133, 2);
    EXPECT_EQ(Speech(), "") << "the next line starts empty";
    EXPECT_EQ(TypingSounds(), 10u) << "one per character, one more after the comma and the full stop";

    // An empty line types nothing: its final delay and a frame, then the dialogue ends.
    EXPECT_NEAR(FramesOnLine(1), 73, 2);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(TypingSounds(), 10u);
}

TEST_F(DialogueViewTest, ATapShowsTheWholeLineAndWithWaitForInputATapEndsIt) {
    struct Case {
        bool waitForInput;
        int framesAfterTap;  // until the dialogue leaves the line
    };
    // A tap is taken at the next character, within its 0.05 s.
    for (Case c : {Case{false, 1 + 72 + 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.waitForInput ? "wait for input" : "final delay");
        view->skipOnInput = true;
        view->waitForInput = c.waitForInput;
        runner->StartDialogue(Lines({{"Hero", "A long line that would take a while."}}), nullptr);
        Frames(10);
        ASSERT_LT(Speech().size(), 10u);
        Engine::Input::NotePress();
        Frames(3);
        EXPECT_EQ(Speech(), "A long line that would take a while.");
        if (c.waitForInput) {
            Frames(2);
            EXPECT_TRUE(SignShown());
            Frames(30);
            EXPECT_EQ(runner->currentLine(), 0) << "only a tap ends the line";
            Engine::Input::NotePress();  // the sign hides in the frame of the tap
            Frames(1);
            EXPECT_FALSE(SignShown());
            EXPECT_FALSE(runner->isRunning());
        } else {
            EXPECT_NEAR(FramesOnLine(0), c.framesAfterTap, 3);
            EXPECT_FALSE(runner->isRunning());
        }
    }
}

TEST_F(DialogueViewTest, PortraitsFadeToTheSpeakerAndAStoppedDialogueHidesThePanel) {
    runner->StartDialogue(Lines({{"Hero", "Hello."}, {"Ghost", "Nobody here."}, {"Elder", "Hello, hero."}}),
                          nullptr);
    Frames(20);  // past the 0.25 s fade
    EXPECT_EQ(view->actorPortraits[0]->group->alpha, 1);
    EXPECT_EQ(view->actorPortraits[1]->group->alpha, 0);
    EXPECT_EQ(view->actorPortraits[0]->label->text(), "HERO");
    FramesOnLine(0);
    // The line of a speaker the scene does not have is skipped.
    EXPECT_EQ(runner->currentLine(), 2);
    Frames(20);
    EXPECT_EQ(view->actorPortraits[0]->group->alpha, 0);
    EXPECT_EQ(view->actorPortraits[1]->group->alpha, 1);
    EXPECT_EQ(view->actorPortraits[1]->label->text(), "ELDER");
    runner->StopDialogue();
    EXPECT_FALSE(PanelShown());
    const std::string shown = Speech();
    Frames(30);
    EXPECT_EQ(Speech(), shown) << "the stopped line types no further";
}

class DialogueRunTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        storyDialoguesSeen_ = false;
    }
    DialogueTutorialManager* Manager() const { return DialogueTutorialManager::Instance(); }
    DialogueTreeController* Runner() const {
        return Manager()->gameObject().GetComponentInChildren<DialogueTreeController>();
    }
    std::string LastTutorialStep() const {
        auto request = reg->logCloudEventString->Value();
        if (!request || !request->CloudLogEventData.count("Tutorial")) return "";
        return request->CloudLogEventData.at("Tutorial").at(1);
    }
    // Taps until the dialogue ends, at most limit frames.
    void TapThrough(int limit = 3000) {
        for (int frame = 0; frame < limit && Runner()->isRunning(); ++frame) {
            if (frame % 10 == 0) Engine::Input::NotePress();
            Frames(1);
        }
    }
};

TEST_F(DialogueRunTest, TheFirstPlayDialoguePausesTheRunAndTheDayStartsOverWhenItEnds) {
    StartRun();
    EXPECT_TRUE(Runner()->isRunning());
    EXPECT_EQ(Manager()->currentIndex, 1);
    EXPECT_FALSE(SaveKeys::FirstDialogue.Get()) << "written before the dialogue plays";
    Frames(1);
    EXPECT_EQ(State(), GameState::Pause);
    Seconds(5);
    EXPECT_EQ(State(), GameState::Pause) << "the run waits for the dialogue";
    TapThrough();
    ASSERT_FALSE(Runner()->isRunning());
    EXPECT_EQ(State(), GameState::PrePlay);
    EXPECT_EQ(LastTutorialStep(), "01");
    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(Runner()->isRunning()) << "the same PrePlay does not play it again";
}

TEST_F(DialogueRunTest, WithTheStoryOffTheFirstPlayDialogueEndsTheNextFrameWithTheSameEffects) {
    QMXCloudManager::_enable_story = false;
    StartRun();
    EXPECT_FALSE(Runner()->isRunning()) << "no dialogue is played";
    Frames(2);
    EXPECT_EQ(LastTutorialStep(), "01");
    EXPECT_FALSE(SaveKeys::FirstDialogue.Get());
    const std::vector<std::string> names = StateNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"PrePlay", "Pause", "PrePlay"}));
}

TEST_F(DialogueRunTest, EachZoneEntryAndTheStoryBossPlayTheirDialogueOncePerProfile) {
    // Not the first play: only the other dialogues.
    std::ofstream(dataDir_.path() / "save.json") << R"({"FirstTimePlay": false})";
    StartRun();
    ASSERT_FALSE(Runner()->isRunning());
    struct Case {
        int zone;
        int dialogue;  // 0: none
    };
    for (Case c : {Case{1, 3}, Case{1, 0}, Case{2, 5}, Case{2, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone);
        Manager()->currentIndex = 0;
        reg->currentZoneLevel->SetValueRaw(c.zone);
        SetState(GameState::PrePlay);
        EXPECT_EQ(Runner()->isRunning(), c.dialogue != 0);
        EXPECT_EQ(Manager()->currentIndex, c.dialogue);
        TapThrough();
    }

    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    auto* hero = core->MainPlayer();
    const std::string id = hero->Data->characterID;
    Engine::EventBus::Trigger(GRV::Scripts::Core::ShowBossEvent{});      // the warning carries no boss
    Engine::EventBus::Trigger(GRV::Scripts::Core::ShowBossEvent{hero});  // not the story boss
    EXPECT_FALSE(Runner()->isRunning());
    hero->Data->characterID = "Boss6";
    Engine::EventBus::Trigger(GRV::Scripts::Core::ShowBossEvent{hero});
    EXPECT_TRUE(Runner()->isRunning());
    EXPECT_EQ(Manager()->currentIndex, 6);
    Frames(1);
    EXPECT_EQ(State(), GameState::Pause);
    TapThrough();
    EXPECT_EQ(State(), GameState::Playing) << "the state of the meeting comes back";
    EXPECT_EQ(LastTutorialStep(), "06");
    Engine::EventBus::Trigger(GRV::Scripts::Core::ShowBossEvent{hero});
    EXPECT_FALSE(Runner()->isRunning()) << "the second meeting";
    hero->Data->characterID = id;
}

}  // namespace
