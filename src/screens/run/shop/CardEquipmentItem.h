#pragma once
// One card of the in-run shop: a weapon or a piece of equipment with its rank frame, category label,
// stat lines, description and price. It decides whether the item can be bought now (coins and room
// in the run inventory), offers the free purchase after a rewarded video when the shop allows it and
// the item cannot be paid for, plays the roll of a new draw, opens the item's information card and
// reports every press of its buy button to analytics. The purchase itself is the shop's
// (PanelUpgrade), which hands each card its item and both purchase actions.

#include <functional>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/items/EquipmentItem.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/home/BoxAttribute.h"

namespace Quorvale::Scripts::UI {

class CardEquipmentItem : public ZentrikEngine::UI::BaseItem<const GRV::Scripts::Core::EquipmentItem*>,
                          public Engine::EventListener<GRV::Scripts::Core::BehaviorInventoryEvent> {
public:
    // A run holds at most this many weapons; the shop's buy rules use the fixed number.
    static constexpr int kMaxWeaponSlots = 6;
    // Frames of the roll animation and its length in seconds of real time.
    static constexpr int kRollFrames = 24;
    static constexpr float kRollSeconds = 1.5f;

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<GRV::Scripts::Core::BoxAttribute> boxAttributes;  // optional
    Engine::Ref<Engine::Text> des;
    Engine::Ref<Engine::Text> priceItem;
    Engine::Ref<Engine::Text> categoryWeapon;
    std::vector<const GRV::Scripts::Core::WeaponStatItem*> displayStatForWeapon;
    Engine::Ref<Engine::Button> btnBuy;
    Engine::Ref<Engine::Button> btnBuyADS;
    std::function<void(CardEquipmentItem&)> OnBuyEvent;              // the shop's coin purchase
    std::function<void(CardEquipmentItem&)> OnBuySecondChoiceEvent;  // the shop's free purchase
    Engine::Ref<Engine::Image> boxRank;
    Engine::Ref<Engine::Button> cardButton;  // the card's own button: its information card

    bool AllowFree() const { return allowFree_; }
    void SetAllowFree(bool value) { allowFree_ = value; }
    bool canBought() const { return _canBought; }
    bool isRolling() const { return rolling; }

    // The shop gives the card its item: data = item, then SetData(item).
    void setData(const GRV::Scripts::Core::EquipmentItem* const& item) override;
    // Draws an item on the card; the buy rules and the price always follow data.
    void SetData(const GRV::Scripts::Core::EquipmentItem* item);
    void UpdateViewBuy();
    // The roll of a new draw: 24 random catalogue items pass over 1.5 s of real time after delay.
    void Roll(float delay);
    void Buy();
    void BuySecondChoice();
    void ShowWeaponInfo();
    void LogBuyEventCloud();

    // Whether the run inventory has room for the item: a weapon needs a free weapon slot or a level-1
    // copy to merge into; equipment a free equipment slot.
    static bool HasRoomFor(const GRV::Scripts::Core::EquipmentItem& item);

    void OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent& record) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _canBought = false;
    bool rolling = false;
    bool allowFree_ = false;
    Engine::TweenHandle rollTween_;
    Engine::IntVariable::ListenerId coinListener_ = 0;
    Engine::IntVariable* coinVariable_ = nullptr;
};

}  // namespace Quorvale::Scripts::UI
