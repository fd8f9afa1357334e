#pragma once
// Turns the actor's equipped inventory slots into effects: the item's character stat boosters join
// the actor's stat contributors, a weapon item becomes a weapon object from the pool "Weapon" held
// by the actor's CharacterHandleWeapon, and the item's use-item controllers start. Slots are keyed
// by identity (the very slot objects of the inventory). A dead actor unequips everything.

#include <map>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "run/actors/CharacterAbility.h"

namespace GRV::Scripts::Core {

class IBaseStatController;
class Weapon;
class WeaponInstance;
struct SlotInventory;

class CharacterEquipmentController : public CharacterAbility {
public:
    virtual void EquipItem(std::shared_ptr<SlotInventory> slot);
    virtual void UnEquipItem(std::shared_ptr<SlotInventory> slot);
    // Makes the weapon of the record from the pool "Weapon" and hands it to the character's holder;
    // nullptr (with a message naming the id) when no weapon of the catalogue has that id.
    Weapon* AddWeapon(std::shared_ptr<WeaponInstance> data, Character* character);

    void OnChangeState() override;

    const std::vector<std::shared_ptr<SlotInventory>>& SlotEquip() const { return slotEquip; }
    Weapon* WeaponOf(const SlotInventory* slot) const;
    size_t BoosterCount(const SlotInventory* slot) const;

private:
    std::map<const SlotInventory*, std::vector<std::shared_ptr<IBaseStatController>>> boosterStat;
    std::map<const SlotInventory*, Engine::Ref<Weapon>> weaponEquip;
    std::vector<std::shared_ptr<SlotInventory>> slotEquip;
};

}  // namespace GRV::Scripts::Core
