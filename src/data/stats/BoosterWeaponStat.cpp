/*
 * Resolves a weapon booster's stat id and copies prototypes, in the manner of BoosterStat.
 */
#include "data/stats/BoosterWeaponStat.h"

#include "data/stats/WeaponStatItem.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(BoosterWeaponStat);

const std::string& BoosterWeaponStat::StatID() const {
    const WeaponStatItem* item = stat.statItem();
    return item ? item->ID : stat.StatID;
}

std::shared_ptr<BoosterWeaponStat> BoosterWeaponStat::Clone() const {
    auto copy = std::make_shared<BoosterWeaponStat>();
    copy->percent = percent;
    // The configuration is assigned whole, whereas Level is left out and starts at 1.
    copy->stat = stat;
    return copy;
}

}  // namespace GRV::Scripts::Core
