#pragma once
// The day-complete banner the HUD shows after a won day. It answers the register's
// isShowInterstitialAdsWin, which the run manager sets once a won day's coins are in: a true value
// starts the banner's interstitial routine and is set back to false at once, so the flag is a
// one-shot request and the next won day can raise it again.
//
// Only the request side exists so far: the routine waits its second of game time, and the
// interstitial itself (the won-screen count, the pacing check, the ad) follows once the ad manager
// shows interstitials. The banner's text and tween come with the run HUD.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"

namespace Quorvale::Scripts::UI {

class BoxWinDay : public Engine::Component {
public:
    // The listener of isShowInterstitialAdsWin.
    void OnShowInterstitialAds(bool show);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShowInterstitialAds();

    Engine::BoolVariable* listened = nullptr;
    Engine::BoolVariable::ListenerId listener = 0;
};

}  // namespace Quorvale::Scripts::UI
