/*
 * Resolves a booster's stat id, preferring the catalogue definition over the configured text, and
 * copies prototypes.
 */
#include "data/stats/BoosterStat.h"

#include "data/stats/StatItem.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(BoosterStat);

const std::string& BoosterStat::StatID() const {
    const StatItem* item = stat.statItem();
    return item ? item->ID : stat.StatID;
}

// Members are copied one by one, so a newly added one stays at its default in clones until copied
// here.
std::shared_ptr<BoosterStat> BoosterStat::Clone() const {
    auto copy = std::make_shared<BoosterStat>();
    copy->percent = percent;
    copy->stat.baseUnit = stat.baseUnit;
    copy->stat.mathLevel = stat.mathLevel;  // rules are read-only data: shared
    copy->stat.StatID = stat.StatID;
    return copy;
}

}  // namespace GRV::Scripts::Core
