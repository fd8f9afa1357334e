#pragma once
// The kind of a granted reward, shared by the dialog, the end-of-run rewards, the daily reward and
// the seasonal event.

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

enum class RewardType { Currency = 0, Pieces = 1, Character = 2, UpgradeCard = 3, Free = 4, NoelHat = 5 };

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::RewardType, "Currency", "Pieces", "Character", "UpgradeCard", "Free",
                  "NoelHat");
