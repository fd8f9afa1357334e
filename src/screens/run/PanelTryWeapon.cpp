#include "screens/run/PanelTryWeapon.h"

#include <algorithm>
#include <vector>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/WeaponCollection.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/game_util/GRVUltis.h"
#include "run/core/GameState.h"
#include "screens/run/shop/ShopDialogs.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using GRV::Scripts::Core::WeaponCollection;
using GRV::Scripts::Core::WeaponItem;

void PanelTryWeapon::OnEnable() {
    Engine::EventBus::AddListener<GRV::Scripts::Core::TryWeaponEvent>(this);
}

void PanelTryWeapon::OnDisable() {
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::TryWeaponEvent>(this);
}

void PanelTryWeapon::OnBusEvent(const GRV::Scripts::Core::TryWeaponEvent&) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // Pickups are still collected while the run stands in a screen (level-up, shop, end of day): an
    // offer then would pause and resume the run behind that screen's back, so there is none.
    if (!reg || !reg->gameState || reg->gameState->Value() != GameState::Playing) return;
    const int zone = reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0;
    std::vector<const WeaponItem*> candidates;
    if (const WeaponCollection* weapons = WeaponCollection::Instance())
        for (const auto& weapon : weapons->weapons)
            if (weapon && weapon->rank == zone + 2) candidates.push_back(weapon.Get());
    if (candidates.empty()) {
        Engine::Log::Warning("PanelTryWeapon: no weapon of rank ", zone + 2, " in the weapon catalogue; ",
                             "no trial weapon is offered");
        return;
    }
    offeredWeapon = candidates[Engine::Random::Range(0, int(candidates.size()))];
    if (imgIcon)
        if (auto icon = offeredWeapon->Icon()) imgIcon->sprite = icon->ToShapeSprite();
    if (imgRank)
        if (auto frame = offeredWeapon->bgRankIcon()) imgRank->sprite = frame->ToShapeSprite();
    if (panel) panel->show();
    reg->gameState->SetValue(GameState::Pause);
}

void PanelTryWeapon::TouchGame() {
    if (panel) panel->close();
    if (auto* reg = VariablesAndEventsRegister::Instance(); reg && reg->gameState)
        reg->gameState->SetValue(GameState::Playing);
}

void PanelTryWeapon::WatchADS() {
    if (!offeredWeapon) return;
    if (!QMXAdsManager::IsRewardAdsReady("Default") && !TestMode) {
        // The panel is the run's only way back to play: closing it after the message also resumes
        // the run, which would otherwise stay paused with nothing left to touch.
        Engine::Ref<PanelTryWeapon> self(this);
        PostNormalDialog(Engine::Localization::Translate("des/txt_no_video_available"), [self] {
            if (self) self->TouchGame();
        });
        return;
    }
    QMXManager* hub = QMXManager::Instance();
    if (!hub) return;
    if (blockTouch) blockTouch->SetActive(true);
    Engine::Ref<PanelTryWeapon> self(this);
    hub->ShowVideoRewards(
        [self](QMXAdsManager::ShowAdsStatus status) {
            if (self) self->OnWatched(int(status));
        },
        false, "TryWeapon", this);
}

void PanelTryWeapon::OnWatched(int status) {
    using GRV::Scripts::Core::CategoryItem;
    using GRV::Scripts::Core::GRVUltis;
    using GRV::Scripts::Core::SlotInventory;
    if (blockTouch) blockTouch->SetActive(false);
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    auto* inventory = reg && reg->mainInventory ? reg->mainInventory->Value().get() : nullptr;
    if (status == int(QMXAdsManager::ShowAdsStatus::SUCCESS) && offeredWeapon && inventory) {
        std::vector<std::shared_ptr<SlotInventory>> weapons;
        for (const auto& slot : inventory->slots)
            if (slot && slot->cateGory == CategoryItem::Weapon) weapons.push_back(slot);
        bool room = true;
        if (weapons.size() > 5) {
            // One weapon waits aside at a time: a second trial while one is aside finds no room.
            if (cacheSlot) {
                room = false;
                PostNormalDialog(Engine::Localization::Translate("des/txt_out_of_slot"));
            } else {
                auto rank = [](const std::shared_ptr<SlotInventory>& slot) {
                    const auto* item = GRVUltis::GetEquipmentItem(*slot);
                    return item ? item->rank : 0;
                };
                auto level = [](const std::shared_ptr<SlotInventory>& slot) {
                    return slot->dataExtend ? slot->dataExtend->Level() : 1;
                };
                std::stable_sort(weapons.begin(), weapons.end(), [&](const auto& a, const auto& b) {
                    return rank(a) != rank(b) ? rank(a) < rank(b) : level(a) < level(b);
                });
                cacheSlot = weapons.front();
                inventory->RemoveItem(cacheSlot, 1);
            }
        }
        if (room)
            if (auto slot = inventory->AddItem(offeredWeapon->ID, CategoryItem::Weapon, 1))
                if (auto* record =
                        dynamic_cast<GRV::Scripts::Core::WeaponInstance*>(slot->dataExtend.get())) {
                    record->priceHistory = -1;
                    record->dayLeft = 1;
                }
    }
    // The panel's touch layer is the panel itself: once it closes after the video the run plays on.
    TouchGame();
}

}  // namespace Quorvale::Scripts::UI
