/*
 * Gives a skill its own weapon and drives it through the skill's steps. OnStart builds and
 * registers the weapon, OnActiveSkill requests the attack, LockTarget passes on the aim and
 * OnComplete stops and resets it. These steps share weaponInstance, a handle that stays empty when
 * the start fails, so each later step checks it and the skill then only runs its period.
 */
#include "combat/skills/BaseActiveWeaponSkill.h"

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/Weapon.h"
#include "data/inventory/WeaponInstance.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(ActiveWeaponSkill);

// weaponInstance is left out on purpose: each clone makes its own weapon in OnStart.
void BaseActiveWeaponSkillCore::CopyTuning(BaseActiveWeaponSkillCore& clone) const {
    BaseSkillActiveControllerCore::CopyTuning(clone);
    clone.id = id;
    clone.attackRequestOnActive = attackRequestOnActive;
    clone.weaponData = weaponData;
}

void BaseActiveWeaponSkillCore::OnStart() {
    BaseSkillActiveControllerCore::OnStart();
    Character* owner = Owner();
    const WeaponItem* item = weaponData.Get();
    const Engine::Template* model = item ? item->Model() : nullptr;
    if (!owner || !model) {
        // Authored data without a weapon: the skill still runs its period, with nothing to fire.
        Engine::Log::Warning("skill '", id, "': weapon '", item ? item->ID : std::string("(none)"),
                             "' has no model; the skill fires nothing");
        return;
    }
    Engine::GameObject* object = GameObjectExtensions::SpawnFromPool(*model, "Weapon", 10);
    Weapon* weapon = object ? object->GetComponent<Weapon>() : nullptr;
    if (!weapon) {
        Engine::Log::Warning("skill '", id, "': the model of weapon '", item->ID, "' carries no Weapon");
        // The spawned object is of no use without a Weapon, so it is removed rather than left in
        // the scene.
        if (object) Engine::GameObject::Destroy(object);
        return;
    }
    // Set only once a Weapon is found; the early returns above leave it empty.
    weaponInstance = weapon;
    weapon->autoActive = false;
    if (auto* radar = weapon->Radar()) radar->anchorPos = &owner->gameObject();
    // A fresh record made for this weapon, not one taken from an inventory. Its level is fixed at
    // 1, so the skill's own Level() does not enter here. InitData and Init both receive this same
    // record.
    auto record = std::make_shared<WeaponInstance>();
    record->weaponID = item->ID;
    record->levelWeapon = 1;
    item->InitData(owner, weapon, *record);
    weapon->Init(owner, record);
    // Prepares the pools the item lists; an entry whose prefab cannot be found is skipped.
    for (const PoolObject& entry : item->pools)
        if (const Engine::Template* prefab = Engine::Template::Find(entry.prefab))
            GameObjectExtensions::CreatOrExpandPool(*prefab, entry.poolName, entry.poolSize);
    if (item->useIfExistInventory && !item->useItemControllers.empty())
        GRVUltis::UseItem(*item, owner, &weapon->gameObject(), nullptr);
    if (auto* holder = owner->GetComponent<CharacterHandleWeapon>()) holder->AddWeapon(weapon);
    weapon->RefreshData();
    if (weapon->mode == WeaponMode::Semi) weapon->StartWeaponRequest();
}

// With attackRequestOnActive off the skill still runs its period and its lock, but requests no
// attack.
void BaseActiveWeaponSkillCore::OnActiveSkill() {
    BaseSkillActiveControllerCore::OnActiveSkill();
    Weapon* weapon = weaponInstance.Get();
    if (!weapon || !attackRequestOnActive) return;
    if (weapon->mode == WeaponMode::Semi)
        weapon->SemiTriggerAttack();
    else
        weapon->StartWeaponRequest();
}

void BaseActiveWeaponSkillCore::LockTarget() {
    BaseSkillActiveControllerCore::LockTarget();
    // Target() is null when the radar has found nothing, and that null is passed on as it is.
    if (Weapon* weapon = weaponInstance.Get()) weapon->LockPositionTarget(Target());
}

// Also reached through the base's OnDestroy while the skill is active, so an owner disabled in the
// middle of an attack has its request stopped. The finish callback runs inside the base call,
// before the weapon stops.
void BaseActiveWeaponSkillCore::OnComplete() {
    BaseSkillActiveControllerCore::OnComplete();
    if (Weapon* weapon = weaponInstance.Get()) {
        weapon->StopWeaponRequest();
        weapon->ResetWeapon();
    }
}

}  // namespace GRV::Scripts::Core
