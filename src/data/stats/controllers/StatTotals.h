#pragma once
// The walk behind every stat total: the sum of every contributor with the same stat id in an
// owner's list. A percent booster counts against the base controller's own value (the first
// own-stat controller of that id in the list), so percentages never compound; without a base
// controller it adds 0.

#include <memory>
#include <vector>

#include "data/stats/IBaseStatController.h"

namespace GRV::Scripts::Core {

enum class StatOwnerKind { Character, Weapon };

double SumSameStat(const std::vector<std::shared_ptr<IBaseStatController>>& contributors,
                   const IBaseStatController& self, StatOwnerKind kind);

}  // namespace GRV::Scripts::Core
