#pragma once
// The in-app shop: one row per pack of the catalogue that the shop sells, in catalogue order. The
// screens never grant a bought pack: a buy press posts a purchase request on the register's
// iapCurrentDataSoVariable, and the store service buys, grants, shows the bought-items dialog and
// raises onBoughtVipPack, on which the list drops its VIP row. The one grant made here is the 5 gems
// of the free video pack.

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "screens/home/IapContainer.h"

namespace Quorvale::Scripts::UI::IAP {

using SoScript::IAP::IapInfo;

// The contents strip of a row: up to three icons with their quantities. Absent parts are skipped.
class BoxRewardItemIap : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon1, icon2, icon3;
    Engine::Ref<Engine::Text> txtValue1, txtValue2, txtValue3;
    Engine::Ref<Engine::GameObject> objValue1;  // the first value's background

    // An absent first icon leaves slot 1 as it was; an absent second or third icon empties its slot.
    // noAdsValue is the label of an ad-removal entry; the strip has no place for it (its value is 0).
    void SetData(const std::optional<SoScript::ItemIcon>& ic1, const std::optional<SoScript::ItemIcon>& ic2,
                 const std::optional<SoScript::ItemIcon>& ic3, bool isFreePack, int64_t value1,
                 int64_t value2, int64_t value3, const std::string& noAdsValue = "");

protected:
    void OnDisable() override;
};

// One pack: its title, prices, promotion badge, contents and buy button.
class BoxItemIap : public ZentrikEngine::UI::BaseItem<const IapInfo*> {
public:
    Engine::Ref<Engine::Text> txtTitle, txtCurrentPrice, txtPromotionPrice, txtPromotionValue;
    Engine::Ref<BoxRewardItemIap> reward;
    Engine::Ref<Engine::Image> imgBackground, imgButtonBackground;
    Engine::Ref<Engine::GameObject> promotionObj;
    int _currentCountWatchVideo = 0;  // free-pack presses since the row was made
    // The buy button, renamed "Buy_<product id>" at every bind so a script can press a given pack.
    Engine::Ref<Engine::GameObject> buyButton;

    void setData(const IapInfo* const& pack) override;
    // A paid pack posts a purchase request; the free pack plays a rewarded video for 5 gems.
    void OnClickBuy();
    void LogCloudShopClick();
    // The short name analytics use for a product id; empty for any id not in the shop's table.
    static std::string ReturnPackageName(const std::string& packageId);
};

class BoxIap : public ZentrikEngine::UI::BaseBox<BoxItemIap, const IapInfo*> {
public:
    const SoScript::IAP::IapContainer* iapContainer = nullptr;  // assets live as long as the application
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::GameObject> objButtonRestore;
    Engine::SharedEvent* eventShowIap = nullptr;
    Engine::SharedEvent* onBoughtVipPack = nullptr;

    // The catalogue without free packs and ad-removal-only packs, and without the first VIP pack
    // once the VIP pack is owned.
    void ShowIap();
    // Scrolls toward the lower-left end of the list in 0.3 s.
    void CenterToItem();
    void OnBoughtVipPackSuccess();
    void RestoreData();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t showListener_ = 0;
    uint32_t vipListener_ = 0;
    Engine::SharedEvent* listenedShow_ = nullptr;
    Engine::SharedEvent* listenedVip_ = nullptr;
};

// Builds the shop panel (switched off) under the home canvas: the list, a close button and the
// restore button. The panel's UIElement is returned for the home controller's panelShopIap.
ZentrikEngine::UI::UIElement* BuildShopPanel(Engine::GameObject& canvas, Engine::SharedEvent* eventShowIap);

}  // namespace Quorvale::Scripts::UI::IAP
