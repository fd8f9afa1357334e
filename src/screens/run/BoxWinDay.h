#pragma once
// The day-complete banner the HUD shows after a won day: once its tween has played in, its text
// reads the day completed. It also answers the register's isShowInterstitialAdsWin, which the run
// manager sets once a won day's coins are in: a true value starts the banner's interstitial routine
// and is set back to false at once, so the flag is a one-shot request and the next won day can
// raise it again. The routine counts one more won screen toward the paced "game_win" interstitial
// (only while the state is still Win), waits 1 s of game time and shows one when the pacing allows.
//
// The banner's component sits beside the banner, not on it, so the request is heard whether or not
// the banner shows at that moment.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Text.h"
#include "services/QMXAdsManager.h"

namespace Quorvale::Scripts::UI {

class BoxWinDay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> textWinDay;
    Engine::Ref<Engine::TweenPlayer> tween;  // the banner's tween; its forward arrival sets the text

    // The listener of isShowInterstitialAdsWin.
    void OnShowInterstitialAds(bool show);
    void OnForwardArrived();
    void CallBackInterstitialAdsResult(QMXAdsManager::ShowAdsStatus status);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTextWinDayComplete();
    Engine::Routine ShowInterstitialAds();

    Engine::BoolVariable* listened = nullptr;
    Engine::BoolVariable::ListenerId listener = 0;
    Engine::Ref<Engine::TweenPlayer> listenedTween;
    Engine::CallbackList<>::Id tweenListener = 0;
};

}  // namespace Quorvale::Scripts::UI
