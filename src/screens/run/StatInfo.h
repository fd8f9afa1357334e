#pragma once
// The display record of one character stat, shared by the level-up cards and the stat rows: the
// stat as the character definition configures it, the run record's saved levels of it and the
// hero's active boosters of it. The box that builds it owns it; the pointers are the definition's
// and the run record's own objects, valid while the box shows them.

#include <vector>

#include "data/stats/BoosterStat.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatInstance.h"

namespace GRV::Scripts::Core {

struct StatInfo {
    const StatConfig* stat = nullptr;
    StatInstance* statInstance = nullptr;          // may be none
    std::vector<const BoosterStat*> BoosterStats;  // may be empty
};

}  // namespace GRV::Scripts::Core
