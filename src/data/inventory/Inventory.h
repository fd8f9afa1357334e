#pragma once
// One inventory class serves the run inventory (weapons, equipment, coins and consumables the hero
// carries through a run) and the account inventory (gems, upgrade cards, seasonal hats).
//
// Adding stacks by weight: a slot holds at most weight 1.0, one unit weighs the item's
// `weightInventory` (0: no limit). Units that do not fit go into further slots. Adding may use the
// item at once and equips new equipment on the owning actor; a change raises
// BehaviorInventoryEvent. Only Common, Currency, Weapon and ItemEquip items can be held (the ones
// GRVUltis::GetItem resolves); an id without a definition is never added or changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class BaseItem;
class Character;

class Inventory {
public:
    std::vector<std::shared_ptr<SlotInventory>> slots;

    // Run time only: the actor that took the record; empty for the account inventory and for a
    // record outside a run.
    Engine::Ref<Character> Owner;

    // Add (or, with a negative quantity, take) units. Returns the first slot used; nullptr when
    // the id has no definition, or a quantity below 1 found no slot.
    std::shared_ptr<SlotInventory> AddItem(const std::string& itemID, CategoryItem categoryItem, int quantity,
                                           std::shared_ptr<IExtendData> data = nullptr);
    std::shared_ptr<SlotInventory> AddItem(const BaseItem& item, int quantity,
                                           std::shared_ptr<IExtendData> data = nullptr);
    // A 64-bit quantity beyond the range of a slot is clamped to it, with a warning.
    std::shared_ptr<SlotInventory> AddItem(const BaseItem& item, int64_t quantity,
                                           std::shared_ptr<IExtendData> data = nullptr);

    // Take units from a slot (at most what it holds); a slot at 0 leaves the list. Always raises
    // BehaviorInventoryEvent.
    void RemoveItem(const std::shared_ptr<SlotInventory>& slot, int quantity);

    // Sum over every slot of that id and category; 0 when none.
    int GetQuantity(const std::string& itemID, CategoryItem categoryItem) const;
    // The weight the slot's units take (0 for an item without a definition).
    float GetWeight(const SlotInventory& slot) const;
    // Exchange the positions of two slots of this inventory.
    void Swap(const std::shared_ptr<SlotInventory>& a, const std::shared_ptr<SlotInventory>& b);

    // Apply the items to the owner when an actor takes the record: items used on holding run,
    // each equipment slot is equipped once. Raises no event.
    void Init();

    // How many units of an item of this weight one slot holds: round(1 / weight); unlimited for 0.
    static int SlotCapacity(float weightInventory);

    template <class V>
    void Fields(V& v) {
        v("slots", slots);
    }

private:
    std::shared_ptr<SlotInventory> AddOnce(const std::string& itemID, CategoryItem categoryItem, int quantity,
                                           std::shared_ptr<IExtendData> data, int& placed);
    void RemoveSlot(const SlotInventory* slot);
    void Changed(const std::shared_ptr<SlotInventory>& slot, int previousQuantity);
};

}  // namespace GRV::Scripts::Core
