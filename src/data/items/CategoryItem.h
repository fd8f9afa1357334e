#pragma once
// The second half of every item address: saved records name an item by (text id, category).

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

enum class CategoryItem {
    Common = 0,
    Weapon = 1,
    Character = 2,
    EnemyCharacter = 3,
    ItemEquip = 4,
    Stat = 5,
    WeaponStat = 6,
    Currency = 7,
    Pieces = 8,
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::CategoryItem, "Common", "Weapon", "Character", "EnemyCharacter",
                  "ItemEquip", "Stat", "WeaponStat", "Currency", "Pieces");
