#pragma once
// A weapon definition: its category, its stats at level 1 and the stat sets of its higher levels,
// and the pools its projectiles and effects come from.

#include <memory>
#include <vector>

#include "data/items/EquipmentItem.h"
#include "data/items/WeaponCategory.h"
#include "data/stats/WeaponStatConfig.h"
#include "run/spawning/PoolObject.h"

namespace GRV::Scripts::Core {

class Character;
class Weapon;
class WeaponInstance;

class WeaponItem : public EquipmentItem {
    ENGINE_SERIALIZABLE(WeaponItem)
public:
    bool meleeWeapon = false;  // close range; range-dependent boosters test it
    ::GRV::Scripts::Core::WeaponCategory WeaponCategory = ::GRV::Scripts::Core::WeaponCategory::Melee;
    std::vector<WeaponStatConfig> stats;                // at weapon level 1
    std::vector<WeaponStatConfigGroup> groupRankStats;  // weapon levels 2, 3, ...
    std::vector<PoolObject> pools;

    // The stat set of a weapon level: `stats` at level 1 (or below), else the group of that level
    // (the last group past the end; `stats` without groups).
    const std::vector<WeaponStatConfig>& StatsAtLevel(int levelWeapon) const;

    // Gives the weapon its stat controllers from the weapon's record; a stat the record lacks gets
    // a fresh level-1 record that the controller keeps (the saved record is not changed).
    void InitData(Character* controller, Weapon* weapon, WeaponInstance& dataInstance) const;

    template <class V>
    void Fields(V& v) {
        EquipmentItem::Fields(v);
        v("meleeWeapon", meleeWeapon);
        v("WeaponCategory", WeaponCategory);
        v("stats", stats);
        v("groupRankStats", groupRankStats);
        v("pools", pools);
    }
};

}  // namespace GRV::Scripts::Core
