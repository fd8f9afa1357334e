#pragma once
// The application's one dialog and transition layer, a persistent singleton made with the other
// global managers. It shows every dialog a screen posts on the register's dialog variable, loads
// scenes behind the dissolve cover, and opens the character-unlocked box when an unlock asks for it.
//
// Scene changes: GoGame covers the screen in 1 s of real time and then loads "SampleScene";
// LoadSceneHome loads "Home" (the caller has covered the screen). A load replaces the loaded scenes
// with activation held until 0.9 of progress; the cover lifts 500 ms after activation is allowed.
// One scene change runs at a time: a second request while one is under way is refused with a warning.

#include <functional>
#include <string>

#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "engine/Tween.h"
#include "engine/ui/DissolveTransition.h"
#include "framework/core/Singleton.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "framework/ui/UIElement.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"

namespace Quorvale::Scripts::UI::Characters {
class BoxUnlockCharacter;
}

namespace Quorvale::Scripts::UI::Popup {

class BoxNotification;

class GlobalCanvasDialog : public ZentrikEngine::Core::PersistentSingleton<GlobalCanvasDialog>,
                           public Engine::EventListener<UnlockCharacterEvent> {
public:
    Engine::Ref<ZentrikEngine::UI::UIElement> dialogElement;
    Engine::SharedEvent* goGameEvent = nullptr;  // an asset: assets live as long as the application
    Engine::Ref<Engine::DissolveTransition> screenTransition;
    Engine::Ref<ZentrikEngine::UI::UIElement> boxCharacterUnlock;

    // The dialog variable changed: the box shows the posted request and the panel opens.
    void OnShowDialog();
    // Cover the screen, then load the run scene.
    void GoGame();
    // Cover the screen in 1 s of real time, then run the callback.
    void SceneTransitionEffectFadeIn(std::function<void()> callback);
    // Uncover the screen: after 500 ms of real time, the cut-off goes to -1 in 1 s.
    void SceneTransitionEffectFadeOut();
    // Load "Home" / "SampleScene" at once (the screen is expected to be covered already).
    void LoadSceneHome();
    void LoadSceneBattle();

    void OnBusEvent(const UnlockCharacterEvent& record) override;

    float cutoff() const { return _cutoff; }
    // A scene change (its cover, load or uncover) is under way.
    bool isChangingScene() const { return changingScene_; }
    BoxNotification* boxNotification() const { return _boxNotification.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Claims the one scene change, or refuses (with a warning naming the request) when one runs.
    bool BeginSceneChange(const char* request);
    void LoadScene(const std::string& sceneName);
    Engine::Routine DoLoadSceneAsync(std::string sceneName);
    Engine::Routine DelayFadeOut();
    void OnAsyncLoadSceneOnCompleted();
    void TweenCutOff(float to, std::function<void()> onComplete);

    Engine::Ref<BoxNotification> _boxNotification;
    Engine::Ref<Characters::BoxUnlockCharacter> _boxUnlockCharacter;
    float _cutoff = 0;
    bool changingScene_ = false;
    Engine::TweenHandle cutoffTween_;
    DialogNotificationDataSoVariable* listenedDialog_ = nullptr;
    Engine::SharedVariable<std::shared_ptr<DialogNotificationDataSo>>::ListenerId dialogListener_ = 0;
    Engine::SharedEvent* listenedGoGame_ = nullptr;
    Engine::SharedEvent::ListenerId goGameListener_ = 0;
};

}  // namespace Quorvale::Scripts::UI::Popup
