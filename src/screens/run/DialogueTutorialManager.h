#pragma once
// The story and tutorial dialogues of the run scene, a scene singleton. It plays four dialogues of
// its own accord, each once per profile: the first play (1), the first entry into the second zone
// (3) and the third (5), and the first meeting with the boss "Boss6" (6); the run manager asks for
// the zone-cleared ones (2, 4, 7). A dialogue is asked for by number with a completion; the run is
// paused at the end of that frame, the dialogue graph on this object plays the dialogue and calls
// CompleteDialogue at its end (or the player skips). With the remote story switch off, a dialogue
// completes one frame after it was asked for, with the same effects on the run.

#include <functional>
#include <vector>

#include "engine/EventBus.h"
#include "engine/Routine.h"
#include "framework/core/Singleton.h"
#include "run/core/GameState.h"
#include "run/core/ShowBossEvent.h"

namespace Quorvale::Scripts::UI {

class DialogueTutorialManager : public ZentrikEngine::Core::Singleton<DialogueTutorialManager>,
                                public Engine::EventListener<GRV::Scripts::Core::ShowBossEvent> {
public:
    int currentIndex = 1;  // the dialogue asked for last

    // Asks for dialogue index; callBackFinish runs when it completes. Hides the banner meanwhile.
    void OnShowDialogue(int index, std::function<void()> callBackFinish);
    // The end of the current dialogue: its portrait tweens go, then the stored completion runs, once.
    void CompleteDialogue();
    // The skip button.
    void Skip() { CompleteDialogue(); }
    // The completion of dialogues 1, 3 and 5: the held day starts over.
    void CompleteFirstDialogue();

    void OnBusEvent(const GRV::Scripts::Core::ShowBossEvent& record) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChangeStateGame(GRV::Scripts::Core::GameState state);
    void StartPause();
    Engine::Routine ChangeStateGamePause();
    Engine::Routine DelaySkip();
    void LogTutorialStep(int step);

    std::function<void()> _callBackFinish;
    Engine::RoutineHandle pendingSkip;  // a dialogue asked for again replaces the earlier wait
    std::vector<std::function<void()>> unhook_;
};

}  // namespace Quorvale::Scripts::UI
