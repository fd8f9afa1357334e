#pragma once
// The story and tutorial dialogues of the run scene, a scene singleton. A dialogue is asked for by
// number with a completion; the dialogue graph on the manager's object plays it and calls
// CompleteDialogue at its end (or the player skips). With the remote story switch off, a dialogue
// completes one frame after it was asked for; until the dialogue graph exists, so does every story
// dialogue.

#include <functional>

#include "engine/Routine.h"
#include "framework/core/Singleton.h"

namespace Quorvale::Scripts::UI {

class DialogueTutorialManager : public ZentrikEngine::Core::Singleton<DialogueTutorialManager> {
public:
    int currentIndex = 1;  // the dialogue asked for last

    // Asks for dialogue index; callBackFinish runs when it completes. Hides the banner meanwhile.
    void OnShowDialogue(int index, std::function<void()> callBackFinish);
    // The end of the current dialogue: its portrait tweens go, then the stored completion runs, once.
    void CompleteDialogue();
    // The skip button.
    void Skip() { CompleteDialogue(); }

protected:
    void OnDisable() override { currentIndex = 1; }
    void OnDestroy() override;

private:
    Engine::Routine DelaySkip();

    std::function<void()> _callBackFinish;
    Engine::RoutineHandle pendingSkip;  // a dialogue asked for again replaces the earlier wait
};

}  // namespace Quorvale::Scripts::UI
