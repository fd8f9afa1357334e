/*
 * Defines the weapon categories and the names they are serialized under.
 */
#pragma once

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

enum class WeaponCategory { Melee = 0, Assassin = 1, Sword = 2, Bow = 3, Sniper = 4, Magic = 5 };

}  // namespace GRV::Scripts::Core

// Names follow the order of the enumerators, so extend both together.
ENGINE_ENUM_NAMES(GRV::Scripts::Core::WeaponCategory, "Melee", "Assassin", "Sword", "Bow", "Sniper", "Magic");
