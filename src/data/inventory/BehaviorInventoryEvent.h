#pragma once
// Raised on the event bus when an inventory slot's quantity changed (always by RemoveItem).

#include <memory>

namespace GRV::Scripts::Core {

class Inventory;
struct SlotInventory;

struct BehaviorInventoryEvent {
    Inventory* inventory = nullptr;  // valid during the delivery
    int previousQuantity = 0;
    std::shared_ptr<SlotInventory> currentSlot;  // may already have left the inventory
};

}  // namespace GRV::Scripts::Core
