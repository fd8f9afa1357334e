#pragma once
// The lucky-upgrade offer: when the shop sends ShowUpgradeEvent for a weapon just bought, the panel
// offers to raise it to level 2 for a rewarded video. The reward is applied once the panel has
// hidden; a close by any other control gives nothing.
//
// The listener sits on an object that stays active, so the offer is heard while the panel is hidden.

#include <functional>

#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIElement.h"
#include "screens/run/shop/ShowUpgradeEvent.h"
#include "services/QMXAdsManager.h"

namespace Quorvale::Scripts::UI {

class PanelLuckyUpgrade : public Engine::Component, public Engine::EventListener<ShowUpgradeEvent> {
public:
    Engine::Ref<ZentrikEngine::UI::UIElement> container;
    Engine::Ref<Engine::Image> icon1, icon2;      // the weapon before and after
    Engine::Ref<Engine::Image> bgRank1, bgRank2;  // its rank frames
    Engine::Ref<Engine::GameObject> blockTouch;   // blocks input while the video runs
    Engine::Ref<SlotWeaponInventoryBehaviour> slot;
    std::function<void()> onCompleteWatchAds;  // runs once the panel has hidden after a video

    void OnBusEvent(const ShowUpgradeEvent& record) override;
    // The video button.
    void WatchADS();
    // The video's result, applied after the panel has hidden: SUCCESS raises the weapon to level 2.
    void OnWatched(QMXAdsManager::ShowAdsStatus status);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHidden();
    Engine::CallbackList<>::Id hideListener_ = 0;
    Engine::Ref<ZentrikEngine::UI::UIElement> hooked_;
};

}  // namespace Quorvale::Scripts::UI
