#pragma once
// Raised on the event bus by the item information box when the player sells an item, before the
// coins are credited.

#include <memory>

namespace GRV::Scripts::Core {
struct SlotInventory;
}

namespace Quorvale::Scripts::UI::InfoItems {

struct SellItemEvent {
    std::shared_ptr<GRV::Scripts::Core::SlotInventory> slot;  // the slot being sold
};

}  // namespace Quorvale::Scripts::UI::InfoItems
