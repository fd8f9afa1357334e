#include "screens/run/DialogueTutorialManager.h"

#include "engine/Time.h"
#include "engine/Tween.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

namespace {
constexpr const char* DialogueTweenId = "Dialogue";
}

void DialogueTutorialManager::OnShowDialogue(int index, std::function<void()> callBackFinish) {
    currentIndex = index;
    // With the story on, the dialogue graph on this object is told "Dialogue" + index and calls
    // CompleteDialogue when the dialogue ends.
    _callBackFinish = std::move(callBackFinish);
    if (QMXManager* hub = QMXManager::InstanceRaw()) hub->HideBanner();
    if (!QMXCloudManager::_enable_story) StartCoroutine(DelaySkip());
}

Engine::Routine DialogueTutorialManager::DelaySkip() {
    co_await Engine::WaitForSecondsRealtime(Engine::Time::unscaledDeltaTime());
    CompleteDialogue();
}

void DialogueTutorialManager::CompleteDialogue() {
    Engine::Tween::Kill(DialogueTweenId);
    // Taken out before it runs, so a second completion (the skip button after the graph's end)
    // cannot repeat what the first one did.
    std::function<void()> callback = std::move(_callBackFinish);
    _callBackFinish = nullptr;
    if (callback) callback();
}

void DialogueTutorialManager::OnDestroy() {
    Engine::Tween::Kill(DialogueTweenId);
}

}  // namespace Quorvale::Scripts::UI
