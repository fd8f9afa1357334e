#pragma once
// The display record of one character stat, shared by the level-up cards and the stat rows: the
// stat as the character definition configures it, the run record's saved levels of it and the
// hero's active boosters of it. The box that builds it owns it. The stat points into a character
// definition (catalogue assets live for the whole game); the saved levels and the boosters are
// shared with the run record and the hero, so a row keeps them alive even when the hero's
// equipment changes while it shows them.

#include <memory>
#include <vector>

#include "data/stats/BoosterStat.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatInstance.h"

namespace GRV::Scripts::Core {

struct StatInfo {
    const StatConfig* stat = nullptr;
    std::shared_ptr<StatInstance> statInstance;                    // may be none
    std::vector<std::shared_ptr<const BoosterStat>> BoosterStats;  // may be empty
};

}  // namespace GRV::Scripts::Core
