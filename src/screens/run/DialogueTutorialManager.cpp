#include "screens/run/DialogueTutorialManager.h"

#include "engine/Time.h"
#include "engine/Tween.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

namespace {
constexpr const char* DialogueTweenId = "Dialogue";
}

void DialogueTutorialManager::OnShowDialogue(int index, std::function<void()> callBackFinish) {
    currentIndex = index;
    _callBackFinish = std::move(callBackFinish);
    if (QMXManager* hub = QMXManager::InstanceRaw()) hub->HideBanner();
    // With the story on, the dialogue graph on this object is to be told "Dialogue" + index and to
    // call CompleteDialogue when the dialogue ends. There is no dialogue graph yet, so a story
    // dialogue completes one frame later as well: otherwise the zone's last day would never end.
    if (pendingSkip.IsRunning()) StopCoroutine(pendingSkip);
    pendingSkip = StartCoroutine(DelaySkip());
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
