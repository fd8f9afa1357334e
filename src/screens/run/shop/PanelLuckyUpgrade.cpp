/*
 * Shows the upgrade offer for a weapon row and applies the reward in two stages. The video's
 * result does not touch the weapon: it is stored as a step in onCompleteWatchAds, and the panel is
 * closed. The container's hide event then runs that step through OnHidden, which leads to
 * OnWatched. A close without a stored step therefore changes nothing.
 */
#include "screens/run/shop/PanelLuckyUpgrade.h"

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "framework/game_util/GRVUltis.h"
#include "screens/run/shop/WeaponInventoryBehaviour.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GRVUltis;

void PanelLuckyUpgrade::OnEnable() {
    Engine::EventBus::AddListener<ShowUpgradeEvent>(this);
    if (container) {
        // Remembers which container was hooked, so OnDisable unregisters from that one even if the
        // field has been changed since.
        hooked_ = container;
        hideListener_ = container->onHideEvent.AddListener([this] { OnHidden(); });
    }
}

void PanelLuckyUpgrade::OnDisable() {
    Engine::EventBus::RemoveListener<ShowUpgradeEvent>(this);
    if (hooked_) hooked_->onHideEvent.RemoveListener(hideListener_);
    hooked_ = nullptr;
}

void PanelLuckyUpgrade::OnBusEvent(const ShowUpgradeEvent& record) {
    // The sender may have found no row for the weapon; then no offer appears.
    if (!record.slot || !record.slot->Data()) return;
    const auto* item = dynamic_cast<const EquipmentItem*>(GRVUltis::GetItem(*record.slot->Data()));
    if (!item) return;
    for (const auto* image : {&icon1, &icon2})
        if (*image && record.slot->icon) (*image)->sprite = record.slot->icon->sprite;
    const GameConfig* config = GameConfig::Instance();
    // Both pictures get the same frame, because the upgrade changes the level and not the rank.
    if (config && item->rank >= 0 && item->rank < int(config->rankIcon.size()))
        if (const auto& frame = config->rankIcon[item->rank].iconRank)
            for (const auto* image : {&bgRank1, &bgRank2})
                if (*image) (*image)->sprite = frame->ToShapeSprite();
    if (container) container->show();
    if (blockTouch) blockTouch->SetActive(false);
    slot = record.slot;
    // Drops any step left from an earlier offer, so it cannot be applied to this weapon.
    onCompleteWatchAds = nullptr;
}

void PanelLuckyUpgrade::WatchADS() {
    QMXManager* hub = QMXManager::Instance();
    if (!hub) return;
    if (blockTouch) blockTouch->SetActive(true);
    Engine::Ref<PanelLuckyUpgrade> self(this);
    hub->ShowVideoRewards(
        [self](QMXAdsManager::ShowAdsStatus status) {
            if (!self) return;
            if (self->blockTouch) self->blockTouch->SetActive(false);
            // Stored before close(), since hiding the container is what triggers it.
            self->onCompleteWatchAds = [self, status] {
                if (self) self->OnWatched(status);
            };
            if (self->container) self->container->close();
        },
        false, "LuckyUpgrade", this);
}

void PanelLuckyUpgrade::OnHidden() {
    // Taken out and cleared before it runs, so a second hide event cannot apply the reward again.
    std::function<void()> step = std::move(onCompleteWatchAds);
    onCompleteWatchAds = nullptr;
    if (step) step();
}

void PanelLuckyUpgrade::OnWatched(QMXAdsManager::ShowAdsStatus status) {
    // The row is held by handle and may be gone by the time the video ends; a failed video and a
    // missing row both end here without a reward.
    SlotWeaponInventoryBehaviour* row = slot.Get();
    if (status != QMXAdsManager::ShowAdsStatus::SUCCESS || !row) return;
    const SlotRef weapon = row->Data();
    auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    auto* inventory = reg && reg->mainInventory ? reg->mainInventory->Value().get() : nullptr;
    if (!weapon || weapon->Empty || !weapon->dataExtend || !inventory) return;
    weapon->dataExtend->SetLevel(2);
    row->setData(weapon);
    // The record carries the new level into the slot added below. Holding it here keeps it alive
    // once the old slot has left the inventory.
    const std::shared_ptr<GRV::Scripts::Core::IExtendData> record = weapon->dataExtend;
    inventory->RemoveItem(weapon, 1);
    inventory->AddItem(weapon->item, weapon->cateGory, 1, record);
    row->Upgrade();
}

}  // namespace Quorvale::Scripts::UI
