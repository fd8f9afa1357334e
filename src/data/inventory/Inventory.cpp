/*
 * Stacks items into slots and carries the changes over to the owning actor. The AddItem overloads
 * converge on the id-based one, which repeats AddOnce until the units are placed. AddOnce works in
 * a fixed order: change the quantity, use the item, equip it, drop an emptied slot, raise the
 * event. RemoveItem unequips first, then ends the same way, while Init replays use and equipping
 * over an existing list without events.
 */
#include "data/inventory/Inventory.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/items/BaseItem.h"
#include "data/items/EquipmentItem.h"
#include "engine/EventBus.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterEquipmentController.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

namespace {

// Yields nullptr both when the look-up finds nothing and when the result is not a BaseItem, so one
// null check covers both.
const BaseItem* Definition(const std::string& itemID, CategoryItem category) {
    return dynamic_cast<const BaseItem*>(GRVUltis::GetItem(itemID, category));
}

bool IsEquipment(const BaseItem& item) {
    return dynamic_cast<const EquipmentItem*>(&item) != nullptr;
}

// Equipment is left out because it takes effect by being equipped; otherwise one unit would be
// both used and equipped.
bool UsedOnHolding(const BaseItem& item) {
    return item.useIfExistInventory && !item.useItemControllers.empty() && !IsEquipment(item);
}

// Outside a run (no run manager) an item is used on adding even without an owner.
bool RunManagerExists() {
    return GameCoreManager::Instance() != nullptr;
}

CharacterEquipmentController* Equipment(Inventory& inventory) {
    Character* owner = inventory.Owner.Get();
    return owner ? owner->GetComponent<CharacterEquipmentController>() : nullptr;
}

void EquipOnOwner(Inventory& inventory, const std::shared_ptr<SlotInventory>& slot, int units) {
    if (units < 1) return;
    if (CharacterEquipmentController* equipment = Equipment(inventory))
        for (int i = 0; i < units; ++i) equipment->EquipItem(slot);
}

void UnequipOnOwner(Inventory& inventory, const std::shared_ptr<SlotInventory>& slot, int units) {
    if (units < 1) return;
    if (CharacterEquipmentController* equipment = Equipment(inventory))
        for (int i = 0; i < units; ++i) equipment->UnEquipItem(slot);
}

}  // namespace

int Inventory::SlotCapacity(float weightInventory) {
    // Whole units: 1 / 0.2 in single precision is 4.99..., and truncating it would silently drop a
    // unit of every full slot.
    if (weightInventory <= 0) return INT_MAX;
    double units = std::round(1.0 / double(weightInventory));
    // Checked before the cast, since converting a double beyond the int range is undefined; a tiny
    // weight therefore counts as unlimited.
    if (units >= double(INT_MAX)) return INT_MAX;
    // Weight 0.3 gives 3.33 and so 3 units; weight 4 gives 0.25, rounded to 0 and raised to 1, so
    // a heavy item still gets a slot of its own.
    return std::max(1, int(units));
}

std::shared_ptr<SlotInventory> Inventory::AddItem(const std::string& itemID, CategoryItem categoryItem,
                                                  int quantity, std::shared_ptr<IExtendData> data) {
    int placed = 0;
    std::shared_ptr<SlotInventory> first = AddOnce(itemID, categoryItem, quantity, std::move(data), placed);
    // Units that did not fit go into further slots, without the extra data (it belongs to the
    // first one). A loop rather than the recursion: adding 1,000 weapons opens 1,000 slots.
    int rest = quantity;
    // With capacity 4 and no open slot, adding 10 places 4, then 4, then 2; there placed equals
    // rest and the loop ends. A call that places nothing, or takes units, leaves placed below 1
    // and ends it too.
    while (placed >= 1 && placed < rest) {
        rest -= placed;
        placed = 0;
        AddOnce(itemID, categoryItem, rest, nullptr, placed);
    }
    return first;
}

std::shared_ptr<SlotInventory> Inventory::AddItem(const BaseItem& item, int quantity,
                                                  std::shared_ptr<IExtendData> data) {
    return AddItem(item.ID, item.categoryItem, quantity, std::move(data));
}

std::shared_ptr<SlotInventory> Inventory::AddItem(const BaseItem& item, int64_t quantity,
                                                  std::shared_ptr<IExtendData> data) {
    // Clamped before narrowing: a plain cast would turn 3,000,000,000 into -1,294,967,296 and take
    // units instead of adding them.
    int64_t clamped = std::clamp<int64_t>(quantity, INT_MIN, INT_MAX);
    if (clamped != quantity)
        Engine::Log::Warning("Inventory: adding ", quantity, " of '", item.ID,
                             "' is beyond what a slot counts; ", clamped, " added");
    return AddItem(item.ID, item.categoryItem, int(clamped), std::move(data));
}

std::shared_ptr<SlotInventory> Inventory::AddOnce(const std::string& itemID, CategoryItem categoryItem, int q,
                                                  std::shared_ptr<IExtendData> data, int& placed) {
    placed = 0;
    const BaseItem* item = Definition(itemID, categoryItem);
    if (!item) {
        Engine::Log::Warning("Inventory: no definition of '", itemID, "' (", Engine::EnumName(categoryItem),
                             "); nothing added");
        return nullptr;
    }
    const int capacity = SlotCapacity(item->weightInventory);

    std::shared_ptr<SlotInventory> slot;
    // Only a slot with room is chosen, so a positive quantity places at least one unit per call,
    // which AddItem's loop relies on to advance.
    for (auto& s : slots)
        if (s->item == itemID && s->cateGory == categoryItem && s->quantity < capacity) {
            slot = s;
            break;
        }

    int before = 0;
    int n = 0;
    if (!slot) {
        if (q < 1) return nullptr;
        n = std::min(q, capacity);
        slot = std::make_shared<SlotInventory>();
        slot->item = itemID;
        slot->cateGory = categoryItem;
        slot->quantity = n;
        // Extra data is kept only by a newly opened slot; units stacked onto an existing one leave
        // its own data in place.
        slot->dataExtend = std::move(data);
        slots.push_back(slot);
    } else {
        before = slot->quantity;
        // Taking more than the slot holds empties it; it never goes negative.
        n = q < 0 ? std::max(q, -before) : std::min(q, capacity - before);
        // With 3 held and capacity 5, adding 4 gives n = 2 and leaves 2 for the next slot; taking
        // 5 gives n = -3 and a quantity of 0.
        slot->quantity = before + n;
    }

    if (n >= 1 && UsedOnHolding(*item) && (Owner || !RunManagerExists())) {
        GRVUltis::UseItem(*item, Owner.Get(), nullptr, slot);
        // Takes off only the units just added, so units held before stay; the floor of 0 holds
        // even if the use lowered the quantity itself.
        if (item->removeAfterUse) slot->quantity = std::max(0, slot->quantity - n);
    }

    // Once per unit actually placed in this slot: units carried to further slots are equipped
    // there, so no weapon is equipped twice.
    if (slot->quantity >= 1 && IsEquipment(*item)) EquipOnOwner(*this, slot, n);

    if (slot->quantity <= 0) RemoveSlot(slot.get());
    // A new slot whose units were all used up ends at 0, equal to before, and raises no event.
    if (slot->quantity != before) Changed(slot, before);
    // Counts the units taken in even if they were used up at once; reporting the quantity left
    // would stop AddItem's loop early.
    placed = n;
    return slot;
}

void Inventory::RemoveItem(const std::shared_ptr<SlotInventory>& slotRef, int quantity) {
    // Held here: the caller's pointer may be the list's own entry, which emptying the slot erases.
    const std::shared_ptr<SlotInventory> slot = slotRef;
    if (!slot) return;
    // Taking a negative amount would add units past what the slot can hold, unweighed and
    // unnoticed by the equipment; adding goes through AddItem.
    if (quantity < 0) {
        Engine::Log::Error("Inventory: RemoveItem of ", quantity, " '", slot->item,
                           "' is refused; a quantity to remove cannot be negative");
        return;
    }
    const int before = slot->quantity;
    const int taken = std::min(quantity, before);
    const BaseItem* item = Definition(slot->item, slot->cateGory);
    // Unequipped while the slot still holds the units and is not yet dropped. A slot without a
    // definition skips this but can still be emptied.
    if (item && IsEquipment(*item) && taken >= 1) UnequipOnOwner(*this, slot, taken);
    slot->quantity = before - taken;
    if (slot->quantity <= 0) {
        slot->quantity = 0;
        RemoveSlot(slot.get());
    }
    Changed(slot, before);
}

int Inventory::GetQuantity(const std::string& itemID, CategoryItem categoryItem) const {
    // Summed in 64 bits because several slots of an unlimited item can together exceed an int.
    int64_t total = 0;
    for (auto& s : slots)
        if (s->item == itemID && s->cateGory == categoryItem) total += s->quantity;
    return int(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
}

float Inventory::GetWeight(const SlotInventory& slot) const {
    const BaseItem* item = Definition(slot.item, slot.cateGory);
    return item ? item->weightInventory * float(slot.quantity) : 0.0f;
}

void Inventory::Swap(const std::shared_ptr<SlotInventory>& a, const std::shared_ptr<SlotInventory>& b) {
    auto ia = std::find(slots.begin(), slots.end(), a);
    auto ib = std::find(slots.begin(), slots.end(), b);
    // Slots are matched by pointer, not by item; if either is not listed, nothing moves.
    if (ia == slots.end() || ib == slots.end()) return;
    std::iter_swap(ia, ib);
}

void Inventory::Init() {
    // Runs from the back because RemoveSlot may erase the current entry: only entries already
    // visited shift.
    for (size_t i = slots.size(); i-- > 0;) {
        std::shared_ptr<SlotInventory> slot = slots[i];
        const BaseItem* item = Definition(slot->item, slot->cateGory);
        if (item && UsedOnHolding(*item) && slot->quantity >= 1) {
            int had = slot->quantity;
            GRVUltis::UseItem(*item, Owner.Get(), nullptr, slot);
            if (item->removeAfterUse) slot->quantity = std::max(0, slot->quantity - had);
        }
        // A slot with units but no definition stays in the list untouched.
        if (slot->quantity <= 0)
            RemoveSlot(slot.get());
        else if (item && IsEquipment(*item))
            EquipOnOwner(*this, slot, 1);
    }
}

void Inventory::RemoveSlot(const SlotInventory* slot) {
    // Compares addresses, so other slots of the same item stay.
    std::erase_if(slots, [slot](const std::shared_ptr<SlotInventory>& s) { return s.get() == slot; });
}

void Inventory::Changed(const std::shared_ptr<SlotInventory>& slot, int previousQuantity) {
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("inventory", {{"item", slot->item},
                                           {"category", Engine::EnumName(slot->cateGory)},
                                           {"change", slot->quantity - previousQuantity},
                                           {"quantity", slot->quantity},
                                           {"owned", bool(Owner)}});
    Engine::EventBus::Trigger(BehaviorInventoryEvent{this, previousQuantity, slot});
}

}  // namespace GRV::Scripts::Core
