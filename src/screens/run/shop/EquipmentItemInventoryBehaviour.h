#pragma once
// The shop's equipment list, a grid: the run inventory's equipment with quantities, padded with empty
// cells to whole grid lines (or to minSlot cells). A tap on a filled cell opens its information card.
// The list redraws whenever the run inventory's equipment changes while it is active.

#include <memory>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/SlotInventory.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"

namespace Quorvale::Scripts::UI {

class SlotEquipmentItemInventoryBehaviour
    : public ZentrikEngine::UI::BaseItem<std::shared_ptr<GRV::Scripts::Core::SlotInventory>>,
      public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::Text> quantity;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> boxRank;

    void setData(const std::shared_ptr<GRV::Scripts::Core::SlotInventory>& slot) override;
    void ShowItem();
    void HideItem();
    void ShowInfoBox();
    void OnPointerClick(Engine::PointerEventData&) override { ShowInfoBox(); }

protected:
    void OnEnable() override { ShowItem(); }
};

class EquipmentItemInventoryBehaviour
    : public ZentrikEngine::UI::BaseBox<SlotEquipmentItemInventoryBehaviour,
                                        std::shared_ptr<GRV::Scripts::Core::SlotInventory>>,
      public Engine::EventListener<GRV::Scripts::Core::BehaviorInventoryEvent> {
public:
    int columInventory = 4;  // cells per grid line
    int minSlot = 4;         // cells shown at least
    // The game configuration's maxSlotItemInventory (12 without one).
    int MaxSlot() const;

    void UpdateInventory();
    SlotEquipmentItemInventoryBehaviour* RowOf(
        const std::shared_ptr<GRV::Scripts::Core::SlotInventory>& slot) const {
        return slot ? ItemFor(slot) : nullptr;
    }

    void OnBusEvent(const GRV::Scripts::Core::BehaviorInventoryEvent& record) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quorvale::Scripts::UI
