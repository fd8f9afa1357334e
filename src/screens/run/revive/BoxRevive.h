#pragma once
// The Revive state's box: the hero has fallen and the run still has its one revive. The box counts
// down GameConfig::reviveTime seconds of real time (the simulation is stopped) and offers to bring
// the hero back for a rewarded video ("revive"); the decline control shows after half the time. A
// watched video revives the hero at half health with 2 s of immortality and play resumes 500 ms
// after the box closes; declining, running out of time, no video or a failed one end the run as a
// loss 500 ms later.
//
// The video's result and the network's video-closed notice come in the network's order. Each
// opening ends exactly once: the first of them that decides (a revive completed, or a loss) wins
// and later ones only close the box.

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "services/QMXAdsManager.h"

namespace Quorvale::Scripts::UI::Revive {

class BoxRevive : public Engine::Component {
public:
    using ShowAdsStatus = QMXAdsManager::ShowAdsStatus;

    Engine::Ref<Engine::Text> txtCountdown;           // whole seconds left
    Engine::Ref<Engine::TweenPlayer> countdownTween;  // lasts reviveTime - 1 s
    Engine::Ref<ZentrikEngine::UI::UIElement> noThanksPanel;
    Engine::Ref<Engine::Button> btnRevive;

    void WatchVideoToRevive();
    void NoThanks();
    void CallBackVideoToRevive(ShowAdsStatus status);

    float timeCountDown() const { return _timeCountDown; }
    bool canCountDown() const { return _canCountDown; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnRevive();
    void OnRewardComplete();
    // The loss after ms milliseconds of real time, unless this opening has already ended.
    void OnLoseGame(int ms);
    void LogEventRevive();
    void PostNoVideoDialog();
    void CloseBox();

    float _timeCountDown = 5;
    bool _canCountDown = false;
    Engine::Ref<ZentrikEngine::UI::UIElement> _uiElement;
    bool _isChooseRevive = false;
    bool _mainPlayAlive = false;
    float _timeCountDownShowNoThanks = 5;
    bool _canShowNoThanks = false;
    bool _ended = false;  // this opening has decided: revived or lost
    Engine::CallbackList<>::Id closedListener_ = 0;
    bool listeningClosed_ = false;
};

}  // namespace Quorvale::Scripts::UI::Revive
