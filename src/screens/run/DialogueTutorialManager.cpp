/*
 * Story moments are turned into numbered dialogue requests, and the run state is held at Pause
 * until each one completes. The triggers are the PrePlay state and the boss event, each guarded by
 * a saved flag that is cleared before its dialogue is asked for. OnShowDialogue stores one
 * completion callback, and CompleteDialogue consumes it, whether the graph, the skip button or the
 * DelaySkip routine calls it. The callback then moves the state out of Pause, so a dialogue that
 * never completes would leave the run held.
 */
#include "screens/run/DialogueTutorialManager.h"

#include <string>

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/save/SaveKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "run/actors/Character.h"
#include "screens/home/SplashScreen.h"
#include "screens/run/dialogue/DialogueGraph.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

namespace {

constexpr const char* DialogueTweenId = "Dialogue";
constexpr const char* StoryBoss = "Boss6";

GRV::Scripts::Core::GameStateVariable* GameStateOf() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    return reg ? reg->gameState.Get() : nullptr;
}

void SetGameState(GameState state) {
    if (auto* variable = GameStateOf()) variable->SetValue(state);
}

// Takes a pointer to a register member, so one helper reads any of its integer variables; the
// fallback covers both a missing register and an unset variable.
int RegisterInt(VariablesAndEventsRegister::Ref<Engine::IntVariable> VariablesAndEventsRegister::*member,
                int fallback) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    Engine::IntVariable* variable = reg ? (reg->*member).Get() : nullptr;
    return variable ? variable->Value() : fallback;
}

// The game manager's answer wins when there is one; the saved key is read only without a manager.
bool FirstTimePlay() {
    auto* manager = GRV::Scripts::Core::GameManager::Instance();
    return manager ? manager->GetFirstTimePlay() : SaveKeys::FirstTimePlay.Get();
}

}  // namespace

void DialogueTutorialManager::OnEnable() {
    Engine::EventBus::AddListener<GRV::Scripts::Core::ShowBossEvent>(this);
    if (auto* state = GameStateOf()) {
        auto id = state->AddListener([this](const GameState& s) { ChangeStateGame(s); });
        // The id is captured with the variable, so OnDisable can undo the subscription without
        // looking the register up again.
        unhook_.push_back([state, id] { state->RemoveListener(id); });
    }
}

void DialogueTutorialManager::OnDisable() {
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::ShowBossEvent>(this);
    for (auto& unhook : unhook_) unhook();
    unhook_.clear();
    currentIndex = 1;
}

void DialogueTutorialManager::ChangeStateGame(GameState state) {
    if (state != GameState::PrePlay) return;
    if (FirstTimePlay() && SaveKeys::FirstDialogue.Get()) {
        // The first run is the scene the splash loader opened on the first play: it may go now.
        if (auto* splash = ::SplashScreen::InstanceRaw()) splash->GameSceneLoadDone();
        // The flag must be cleared before the dialogue completes: CompleteFirstDialogue sets
        // PrePlay again, which leads back into this method, and a flag still set would ask for the
        // same dialogue once more.
        SaveKeys::FirstDialogue.Set(false);
        OnShowDialogue(1, [this] { CompleteFirstDialogue(); });
        StartPause();
    }
    // The zone index counts from 0, so 1 is the second zone and 2 the third. The fallback of -1
    // matches neither, so without a register no zone dialogue starts.
    const int zone = RegisterInt(&VariablesAndEventsRegister::currentZoneLevel, -1);
    if (SaveKeys::FirstDialogueFirstZone2.Get() && zone == 1) {
        SaveKeys::FirstDialogueFirstZone2.Set(false);
        OnShowDialogue(3, [this] { CompleteFirstDialogue(); });
        StartPause();
    }
    if (SaveKeys::FirstDialogueFirstZone3.Get() && zone == 2) {
        SaveKeys::FirstDialogueFirstZone3.Set(false);
        OnShowDialogue(5, [this] { CompleteFirstDialogue(); });
        StartPause();
    }
}

void DialogueTutorialManager::OnBusEvent(const GRV::Scripts::Core::ShowBossEvent& record) {
    // The event is also sent without a boss, as the warning ahead of its arrival, so the null test
    // has to come before the ID is read.
    if (!record.boss || !record.boss->Data || record.boss->Data->characterID != StoryBoss) return;
    if (!SaveKeys::FirstDialogueMeetBoss6.Get()) return;
    auto* variable = GameStateOf();
    // The state is read before StartPause can change it. Completion puts this value back instead
    // of PrePlay, so a boss met while Playing returns to Playing and the day does not start over.
    const GameState before = variable ? variable->Value() : GameState::Playing;
    SaveKeys::FirstDialogueMeetBoss6.Set(false);
    OnShowDialogue(6, [this, before] {
        SetGameState(before);
        LogTutorialStep(currentIndex);
    });
    StartPause();
}

void DialogueTutorialManager::StartPause() {
    StartCoroutine(ChangeStateGamePause());
}

Engine::Routine DialogueTutorialManager::ChangeStateGamePause() {
    // The request usually comes from inside a state or bus notification. Waiting for the end of
    // the frame lets that notification finish before the state changes again.
    co_await Engine::WaitForEndOfFrame();
    SetGameState(GameState::Pause);
}

void DialogueTutorialManager::OnShowDialogue(int index, std::function<void()> callBackFinish) {
    currentIndex = index;
    const bool story = ::QMXCloudManager::IsEnableStory();
    if (story) {
        if (auto* graph = gameObject().GetComponent<Dialogue::DialogueGraph>())
            graph->SendEvent("Dialogue" + std::to_string(index));
        else
            Engine::Log::Warning("DialogueTutorialManager: no dialogue graph; dialogue ", index,
                                 " ends at once");
    }
    // There is room for one callback only; a new request overwrites the stored one.
    _callBackFinish = std::move(callBackFinish);
    if (QMXManager* hub = QMXManager::InstanceRaw()) hub->HideBanner();
    if (!story || !gameObject().GetComponent<Dialogue::DialogueGraph>()) {
        // An earlier wait left running would call CompleteDialogue on the callback just stored and
        // end the new dialogue too soon.
        if (pendingSkip.IsRunning()) StopCoroutine(pendingSkip);
        pendingSkip = StartCoroutine(DelaySkip());
    }
}

Engine::Routine DialogueTutorialManager::DelaySkip() {
    // Completion has to follow the end-of-frame pause, or Pause would overwrite the state that the
    // callback restores. The wait is in real time, so it does not depend on the game's time scale.
    co_await Engine::WaitForSecondsRealtime(Engine::Time::unscaledDeltaTime());
    CompleteDialogue();
}

void DialogueTutorialManager::CompleteDialogue() {
    Engine::Tween::Kill(DialogueTweenId);
    // Taken out before it runs, so a second completion (the skip button after the graph's end)
    // cannot repeat what the first one did.
    std::function<void()> callback = std::move(_callBackFinish);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call also lets the callback ask for another dialogue without its new completion
    // being wiped.
    _callBackFinish = nullptr;
    if (callback) callback();
}

void DialogueTutorialManager::CompleteFirstDialogue() {
    SetGameState(GameState::PrePlay);
    LogTutorialStep(currentIndex);
    // OnShowDialogue hid the banner; it is asked for again here except during the first play.
    if (!FirstTimePlay())
        if (QMXManager* hub = QMXManager::InstanceRaw())
            hub->CheckToLoadBanner(RegisterInt(&VariablesAndEventsRegister::currentLevel, 1));
}

void DialogueTutorialManager::LogTutorialStep(int step) {
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::Tutorial(step));
}

void DialogueTutorialManager::OnDestroy() {
    Engine::Tween::Kill(DialogueTweenId);
}

}  // namespace Quorvale::Scripts::UI
