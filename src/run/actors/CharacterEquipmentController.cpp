/*
 * Applies what an inventory slot gives its actor and takes it back. EquipItem records the slot,
 * then adds boosters, a weapon and use-item controllers; UnEquipItem finds the first two again in
 * maps keyed by the slot's address and asks the actor for the controllers. slotEquip shares
 * ownership of the slots, which keeps those addresses valid as keys while a slot is equipped.
 * AddWeapon ends in the actor's CharacterHandleWeapon, which can start the weapon at once.
 * OnChangeState empties the list when the owner is dead.
 */
#include "run/actors/CharacterEquipmentController.h"

#include <algorithm>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/Weapon.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/WeaponItem.h"
#include "data/stats/BoosterStat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"

namespace GRV::Scripts::Core {

Weapon* CharacterEquipmentController::WeaponOf(const SlotInventory* slot) const {
    auto it = weaponEquip.find(slot);
    return it == weaponEquip.end() ? nullptr : it->second.Get();
}

size_t CharacterEquipmentController::BoosterCount(const SlotInventory* slot) const {
    auto it = boosterStat.find(slot);
    return it == boosterStat.end() ? 0 : it->second.size();
}

void CharacterEquipmentController::EquipItem(std::shared_ptr<SlotInventory> slot) {
    Character* character = CharacterOnwer();
    if (!slot || !character) return;
    // A slot equipped again gives up what it held first, so an old weapon never fires on unheld.
    if (std::find(slotEquip.begin(), slotEquip.end(), slot) != slotEquip.end()) UnEquipItem(slot);
    // By now the slot's earlier effects are gone, so a slot whose item is unknown ends up
    // unequipped rather than keeping its old item.
    const BaseAbstractItem* item = GRVUltis::GetItem(*slot);
    if (!item)
        Engine::Log::Warning("equipment: no item '", slot->item,
                             "' in the catalogues; nothing is equipped for it");
    slotEquip.push_back(slot);
    Engine::GameObject* instanceObject = nullptr;
    if (auto* equipment = dynamic_cast<const EquipmentItem*>(item)) {
        for (const BoosterStat& booster : equipment->characterStatsBooster) {
            // The same clone goes into both lists, because UnEquipItem removes it from
            // statsInstance by pointer. Two slots with the same item therefore have separate
            // clones, and removing one leaves the other's bonus in place.
            std::shared_ptr<IBaseStatController> clone = booster.Clone();
            boosterStat[slot.get()].push_back(clone);
            character->statsInstance.push_back(clone);
        }
    }
    if (auto* weaponItem = dynamic_cast<const WeaponItem*>(item)) {
        auto record = std::dynamic_pointer_cast<WeaponInstance>(slot->dataExtend);
        // A slot without a weapon record gets a new one at level 1 with 999 days left. It is
        // stored on the slot, so equipping that slot again finds this record and keeps its level.
        if (!record) {
            record = std::make_shared<WeaponInstance>();
            record->weaponID = weaponItem->ID;
            record->levelWeapon = 1;
            record->dayLeft = 999;
            slot->dataExtend = record;
        }
        // The pools are prepared before AddWeapon, since the holder may start the weapon's fire
        // cycle inside that call.
        for (const PoolObject& pool : weaponItem->pools) {
            if (const Engine::Template* prefab = Engine::Template::Find(pool.prefab))
                GameObjectExtensions::CreatOrExpandPool(*prefab, pool.poolName, pool.poolSize);
            else
                Engine::Log::Warning("weapon '", weaponItem->ID, "' names a pool template '", pool.prefab,
                                     "' that does not exist");
        }
        if (Weapon* weapon = AddWeapon(record, character)) {
            weaponEquip[slot.get()] = weapon;
            instanceObject = &weapon->gameObject();
        }
    }
    // Runs after the weapon part so that instanceObject can point at the new weapon; it stays null
    // for other items and when AddWeapon fails.
    if (auto* baseItem = dynamic_cast<const BaseItem*>(item);
        baseItem && baseItem->useIfExistInventory && !baseItem->useItemControllers.empty())
        GRVUltis::UseItem(*baseItem, character, instanceObject, slot);
    character->RefreshData();
}

void CharacterEquipmentController::UnEquipItem(std::shared_ptr<SlotInventory> slot) {
    Character* character = CharacterOnwer();
    if (!slot) return;
    // The parameter is a copy of the pointer, so the slot outlives this erase even when the list
    // held the last other reference, and slot.get() remains a valid key below.
    std::erase(slotEquip, slot);
    if (auto it = boosterStat.find(slot.get()); it != boosterStat.end()) {
        if (character)
            for (const auto& clone : it->second) std::erase(character->statsInstance, clone);
        boosterStat.erase(it);
    }
    if (auto it = weaponEquip.find(slot.get()); it != weaponEquip.end()) {
        Weapon* weapon = it->second.Get();
        weaponEquip.erase(it);
        if (weapon) {
            // The holder lets go before the despawn, so its stop request and its unequip listeners
            // still get a weapon that is in use.
            if (character)
                if (auto* holder = character->gameObject().GetComponent<CharacterHandleWeapon>())
                    holder->RemoveWeapon(weapon);
            weapon->DespawnWeapon();
        }
    }
    if (character)
        for (const auto& controller : character->GetUseItemController(slot.get()))
            character->RemoveUseItemController(controller);
}

Weapon* CharacterEquipmentController::AddWeapon(std::shared_ptr<WeaponInstance> data, Character* character) {
    if (!data || !character) return nullptr;
    auto* item = dynamic_cast<const WeaponItem*>(GRVUltis::GetItem(data->weaponID, CategoryItem::Weapon));
    const Engine::Template* model = item ? item->Model() : nullptr;
    if (!model) {
        Engine::Log::Warning("equipment: no weapon '", data->weaponID,
                             "' with a model in the weapon catalogue");
        return nullptr;
    }
    Engine::GameObject* go = GameObjectExtensions::SpawnFromPool(*model, "Weapon", 10);
    Weapon* weapon = go ? go->GetComponent<Weapon>() : nullptr;
    if (!weapon) {
        Engine::Log::Warning("equipment: the model of weapon '", data->weaponID, "' carries no Weapon");
        // The spawned object cannot serve as a weapon, so it is destroyed here and not left
        // without an owner.
        if (go) Engine::GameObject::Destroy(go);
        return nullptr;
    }
    if (auto* radar = weapon->Radar()) radar->anchorPos = &character->gameObject();
    // The order matters: the radar anchor, the item's data and Init all come before the holder,
    // because the holder's AddWeapon may start firing immediately.
    item->InitData(character, weapon, *data);
    weapon->Init(character, data);
    if (auto* holder = character->gameObject().GetComponent<CharacterHandleWeapon>())
        holder->AddWeapon(weapon);
    return weapon;
}

void CharacterEquipmentController::OnChangeState() {
    CharacterAbility::OnChangeState();
    Character* character = CharacterOnwer();
    if (!character || !character->IsDead()) return;
    // Goes from the back because each call erases its own entry. The second index test covers an
    // unequip that shortens the list by more than one.
    for (size_t i = slotEquip.size(); i-- > 0;)
        if (i < slotEquip.size()) UnEquipItem(slotEquip[i]);
}

}  // namespace GRV::Scripts::Core
