#pragma once
// The use-item controllers of equipment and weapons that make the hero stronger while the item is
// equipped: more damage for the weapons of a category or of a range, a character stat that grows
// with the number of weapons of a category, a weapon stat on all or some weapons, larger heals, more
// damage the more health is missing, and a weapon stat that follows its own weapon's level. Each is
// chosen by "type" in an item's useItemControllers list and cloned onto the hero when the item's slot
// is equipped.
//
// They put stat contributors (BoosterStat on the hero, BoosterWeaponStat or a damage BoosterStat on
// weapons) into stat lists and take them out again when they end; each holds at most one contributor
// object, shared by every weapon it sits on. Those that depend on the weapon set listen to the
// owner's weapon holder and apply themselves again at every weapon equipped (and, where the count or
// the own weapon matters, unequipped). Cost: a holder notice walks the held weapons once; nothing
// runs per frame.

#include <memory>

#include "combat/boosters/BaseUseItemController.h"
#include "data/items/WeaponCategory.h"
#include "data/stats/BoosterStat.h"
#include "data/stats/BoosterWeaponStat.h"
#include "engine/CallbackList.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "run/damage/HealthChange.h"

namespace GRV::Scripts::Core {

class CharacterHandleWeapon;
class Health;
class Weapon;

// The subscription of a controller to its owner's weapon holder notices; Drop undoes exactly what
// was added, also when the holder is gone by then. A controller freed without being ended (its
// actor destroyed) drops it too, so the holder never calls a freed controller. A copy is not
// subscribed.
struct WeaponHolderListener {
    Engine::Ref<CharacterHandleWeapon> holder;
    Engine::CallbackList<Weapon*>::Id equipId = 0;
    Engine::CallbackList<Weapon*>::Id unEquipId = 0;

    WeaponHolderListener() = default;
    WeaponHolderListener(const WeaponHolderListener&) {}
    WeaponHolderListener& operator=(const WeaponHolderListener&) { return *this; }
    ~WeaponHolderListener() { Drop(); }
    void Drop();
};

// Adds damageBuff damage to every held weapon of WeaponCategory, those equipped later included.
class BoosterDamageWeaponCategory : public BaseUseItemController<BoosterDamageWeaponCategory> {
    ENGINE_SERIALIZABLE(BoosterDamageWeaponCategory)
public:
    float damageBuff = 0;
    ::GRV::Scripts::Core::WeaponCategory WeaponCategory = ::GRV::Scripts::Core::WeaponCategory::Melee;

    std::shared_ptr<BoosterStat> cacheBooster;  // run time: the one contributor, made at first use

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("damageBuff", damageBuff);
        v("WeaponCategory", WeaponCategory);
    }

private:
    void Apply();
    WeaponHolderListener listener;
};

// Adds booster to the hero's stats, its value times the number of held weapons of WeaponCategory
// (of every held weapon with forAll); the count follows every weapon equipped and unequipped and
// never goes below 0.
class BoosterStatCharacterOnWeaponCategory
    : public BaseUseItemController<BoosterStatCharacterOnWeaponCategory> {
    ENGINE_SERIALIZABLE(BoosterStatCharacterOnWeaponCategory)
public:
    std::shared_ptr<BoosterStat> booster;  // the prototype, shared by the clones, never changed
    bool forAll = false;
    ::GRV::Scripts::Core::WeaponCategory WeaponCategory = ::GRV::Scripts::Core::WeaponCategory::Melee;

    std::shared_ptr<BoosterStat> cacheBooster;  // run time: a private copy of booster

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("booster", booster);
        v("forAll", forAll);
        v("WeaponCategory", WeaponCategory);
    }

private:
    // Counts the selected weapons plus correction: -1 while a counted weapon is leaving.
    void UpdateBooster(int correction);
    bool Counts(const Weapon* weapon) const;
    WeaponHolderListener listener;
};

// Puts booster on every held weapon of WeaponCategory (every held weapon with forAll), those
// equipped later included. On a weapon item it leaves them all when its own weapon is unequipped.
class BoosterStatWeapon : public BaseUseItemController<BoosterStatWeapon> {
    ENGINE_SERIALIZABLE(BoosterStatWeapon)
public:
    std::shared_ptr<BoosterWeaponStat> booster;  // the prototype, shared by the clones
    bool forAll = false;
    ::GRV::Scripts::Core::WeaponCategory WeaponCategory = ::GRV::Scripts::Core::WeaponCategory::Melee;

    std::shared_ptr<BoosterWeaponStat> cacheBooster;  // run time: the one contributor

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("booster", booster);
        v("forAll", forAll);
        v("WeaponCategory", WeaponCategory);
    }

private:
    // leaving: the weapon being unequipped, or none at the start and at an equip.
    void UpdateBooster(Weapon* leaving);
    void RemoveFromSelected();
    WeaponHolderListener listener;
};

// Adds damageBuff damage to every held melee weapon (meleeWeapon set) or every held ranged one.
class BoosterDamageWeaponRange : public BaseUseItemController<BoosterDamageWeaponRange> {
    ENGINE_SERIALIZABLE(BoosterDamageWeaponRange)
public:
    float damageBuff = 0;
    bool meleeWeapon = false;

    std::shared_ptr<BoosterStat> cacheBooster;  // run time: the one contributor, made at first use

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("damageBuff", damageBuff);
        v("meleeWeapon", meleeWeapon);
    }

private:
    void Apply();
    WeaponHolderListener listener;
};

// Every heal of the hero restores healExtra more (heals that ignore the extra amount excepted).
class BoosterHeal : public BaseUseItemController<BoosterHeal> {
    ENGINE_SERIALIZABLE(BoosterHeal)
public:
    float healExtra = 2;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("healExtra", healExtra);
    }

private:
    Engine::Ref<Health> raised;  // the health whose extra this controller raised, until it ends
};

// Damage of (MaxHealth - health) / xHealth x damageBuffPerXHealth on the hero, continuous, following
// every change of the hero's health (the hero's health raises HealthChange).
class BoosterDamageBaseHealth : public BaseUseItemController<BoosterDamageBaseHealth>,
                                public Engine::EventListener<HealthChange> {
    ENGINE_SERIALIZABLE(BoosterDamageBaseHealth)
public:
    double xHealth = 2;  // points of missing health per step; 0 or less gives no damage
    float damageBuffPerXHealth = 2;

    std::shared_ptr<BoosterStat> boosterDamage;  // run time

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const HealthChange& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("xHealth", xHealth);
        v("damageBuffPerXHealth", damageBuffPerXHealth);
    }

private:
    void Recompute();
    bool refreshing = false;  // inside its own refresh of the owner, which may change the health again
    bool again = false;
};

// Puts booster on its own weapon (the weapon object of its weapon item) at the slot's level, and
// follows that level whenever the weapon's data is refreshed (a merged or levelled weapon).
class BoosterStatWeaponBaseOnLevel : public BaseUseItemController<BoosterStatWeaponBaseOnLevel> {
    ENGINE_SERIALIZABLE(BoosterStatWeaponBaseOnLevel)
public:
    std::shared_ptr<BoosterWeaponStat> booster;  // the prototype, shared by the clones

    std::shared_ptr<BoosterWeaponStat> cacheBooster;  // run time

    void RefreshData() override;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("booster", booster);
    }
};

}  // namespace GRV::Scripts::Core
