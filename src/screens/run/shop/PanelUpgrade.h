#pragma once
// The in-run shop between two days. The run HUD opens its panel when the run state becomes Upgrade
// and closes it when the state becomes Playing.
//
// At every opening it draws three cards, each a weapon (chance WeaponDropRate) or a piece of
// equipment, by rank weights of the zone and day, with weapons the hero holds weighted up. Coins
// buy a re-roll of all three at a price that grows with the day and with each re-roll of the visit;
// the lock keeps the cards not bought for the next visit. Under a per-zone cap and pacing from
// remote configuration, a card that cannot be paid for may be taken free after a rewarded video.
//
// Buying hands the item to the run inventory: a new slot, or, with the weapon slots full, a merge
// into a level-1 copy; the card's icon flies into its row of the slot lists. The first time two
// equal weapons could be merged the merge tutorial shows, once for good. The continue button starts
// the next day and saves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/items/EquipmentItem.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIElement.h"
#include "screens/run/StatInfo.h"
#include "screens/run/shop/CardEquipmentItem.h"

namespace Quorvale::Scripts::UI {

class WeaponInventoryBehaviour;
class EquipmentItemInventoryBehaviour;

class PanelUpgrade : public Engine::Component,
                     public Engine::EventListener<GRV::Scripts::Core::BehaviorInventoryEvent> {
public:
    std::vector<Engine::Ref<CardEquipmentItem>> cardItemChoose;  // exactly three are used, in order
    std::vector<Engine::Ref<Engine::Image>> iconsTutorial;
    Engine::Ref<ZentrikEngine::UI::UIElement> tutorialElement;
    Engine::Ref<Engine::Button> btnReRoll;  // the first text in or below it shows the price
    Engine::Ref<Engine::Toggle> toggleLock;
    Engine::Ref<WeaponInventoryBehaviour> weaponInventory;            // the flight's weapon rows
    Engine::Ref<EquipmentItemInventoryBehaviour> equipmentInventory;  // and equipment rows

    // The hero's stats as the stat list beside the cards shows them (ShowBoxStart fills it).
    std::vector<std::shared_ptr<GRV::Scripts::Core::StatInfo>> boxStats;

    // The items on the cards, in card order, kept for the whole run scene.
    const std::vector<const GRV::Scripts::Core::EquipmentItem*>& listLockItem() const {
        return _listLockItem;
    }
    int indexRoll() const { return _indexRoll; }
    bool isLock() const { return _isLock; }

    void ReRoll();
    void OnLockValueChanged();
    void RollCard();
    void RollCardWithEffect();
    void ShowCardLock();
    // One draw; nullptr when the tables or the catalogue give nothing.
    static const GRV::Scripts::Core::EquipmentItem* RandomEquipmentItem();
    void ChangeCoin();
    void ShowBoxStart();

    // The re-roll's price now.
    int RollPrice() const;

    // Purchases, handed to the cards.
    void OnBuyEvent(CardEquipmentItem& card);
    void OnBuyWatchADSEvent(CardEquipmentItem& card);
    void OnClaim(CardEquipmentItem& card);
    // The first held weapon that has an equal copy (same id and level, below the star maximum).
    bool CheckMergeAble(std::string& id) const;
    void ShowTutorialMerge(const std::string& id);
    // Close the panel, raise the day, set PrePlay, keep the hero's health share, save.
    void ContinueGame();
    // Debug: 10000 more coins.
    void HackCoin();

    void OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent&) override {}

    // The per-zone keys: the name followed by the zone index.
    static std::string ZoneKey(const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct FreeRule {
        int capping = 0, pacing = 0, currentCapping = 0, currentPacing = 0;
    };
    static FreeRule ReadFreeRule();
    void HandCard(CardEquipmentItem& card, const GRV::Scripts::Core::EquipmentItem* item, bool allowFree);
    void Claim(CardEquipmentItem& card, int price);
    void Fly(CardEquipmentItem& card, Engine::GameObject* target, std::function<void()> landed);
    void LuckyUpgradeTrigger(const std::shared_ptr<GRV::Scripts::Core::SlotInventory>& slot,
                             const GRV::Scripts::Core::EquipmentItem& item);

    int _indexRoll = 0;
    bool _isLock = false;
    bool _firstMerger = true;
    std::vector<const GRV::Scripts::Core::EquipmentItem*> _listLockItem;
    Engine::IntVariable* coinVariable_ = nullptr;
    Engine::IntVariable::ListenerId coinListener_ = 0;
};

}  // namespace Quorvale::Scripts::UI
