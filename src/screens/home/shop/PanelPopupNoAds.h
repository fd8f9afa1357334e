#pragma once
// The no-ads offer: ad removal at a sale price while the timed offer runs, at the regular price
// after it. The offer starts at "StartCountPromotionTime" (written by the promotion) and lasts the
// remote "time_countdown_promotion" seconds; the popup switches to the regular product live when
// its countdown reaches zero. A buy press posts a purchase request for the product chosen at that
// moment; the popup closes when the store grants ad removal.

#include <string>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "screens/home/IapContainer.h"

namespace Quorvale::Scripts::UI::IAP {

class PanelPopupNoAds : public Engine::Component {
public:
    static inline const std::string SaleProductId = "com.quorvale.noads.sale";
    static inline const std::string RegularProductId = "com.quorvale.noads";

    Engine::Ref<ZentrikEngine::UI::UIElement> container;
    Engine::Ref<Engine::Text> txtPricePromotion, txtPrice, txtDiscountPrice, txtTimeLeft;
    Engine::Ref<Engine::GameObject> blockTouch;
    Engine::SharedEvent* onBoughtNoAds = nullptr;
    // The ad-removal pack whose texts the popup shows (sale price, regular price, discount).
    const SoScript::IAP::IapInfo* currentIapInfo = nullptr;
    Engine::DateTime _timeStart;
    bool _hasOffer = false;

    // The product a buy press asks for now: the sale product while the offer runs.
    const std::string& CurrentProductId() const { return currentProductId_; }

    // Each time the popup shows (it lives on the panel's object, so that is when it is enabled).
    void OnShowEvent();
    void UpdateTime();
    void SetIapInfo();
    void SetData();
    void BuyPackNoAds();
    void OnBoughtNoAdsSuccess();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string currentProductId_ = RegularProductId;
    Engine::SharedEvent* listened_ = nullptr;
    uint32_t listener_ = 0;
};

// The offer's length in seconds: the remote value, 172800 (two days) when the service has none.
int PromotionSeconds();

// Builds the popup (switched off) under the home canvas; its panel opens with show().
PanelPopupNoAds* BuildNoAdsPopup(Engine::GameObject& canvas);

}  // namespace Quorvale::Scripts::UI::IAP
