#pragma once
// The ad-removal promotion for players who have sat through enough interstitials.
//
// CheckPromotionPopup counts closed interstitials ("ShowInterNumber", for the game's lifetime) and,
// once the remote "count_inter_show_promotion" is reached, starts the offer ("StartCountPromotion",
// "StartCountPromotionTime", never rewritten) and raises showPromotionEvent once ("ShowPromotion").
// Interstitials close in the run scene, so the counter lives on the promotion layer, which outlives
// scene loads together with the no-ads popup it opens (BuildPromotionLayer).
//
// PromotionIcon is the home screen's promotion button with the offer's countdown. Nothing of the
// promotion shows once ad removal is bought.

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Text.h"

namespace Quorvale::Scripts::UI::IAP {
class PanelPopupNoAds;
}

namespace GRV::Scripts::Core {

class CheckPromotionPopup : public Engine::Component {
public:
    Engine::SharedEvent* showPromotionEvent = nullptr;
    bool enableFirst = true;  // not read

    void OnCheckShowPromotion();
    // Waits 1 s of game time, then checks; nothing starts it.
    Engine::Routine DelayCheckShow();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInterstitialClosed();
    bool listening_ = false;
    uint32_t listener_ = 0;
};

class PromotionIcon : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> objItem;  // the promotion button group
    Engine::Ref<Engine::GameObject> icon;     // the countdown badge
    Engine::Ref<Engine::Text> countTime;
    Engine::DateTime startTime;
    Engine::SharedEvent* onBoughtNoAds = nullptr;

    void OnCheckShowPromotion();
    void OnBoughNoAdsSuccess();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::SharedEvent* listened_ = nullptr;
    uint32_t listener_ = 0;
};

// The interstitials needed before the offer: the remote value, 2 when the service has none.
int PromotionThreshold();

// The event that opens the no-ads popup (a run-time asset, made once).
Engine::SharedEvent* ShowPromotionEvent();

// The promotion layer: a canvas that outlives scene loads, holding the interstitial counter and the
// no-ads popup, which opens on ShowPromotionEvent. Made once; later calls return the same popup.
Quorvale::Scripts::UI::IAP::PanelPopupNoAds* BuildPromotionLayer();

// The home screen's promotion button under parent; a press opens the no-ads popup.
PromotionIcon* BuildPromotionIcon(Engine::GameObject& parent);

}  // namespace GRV::Scripts::Core
