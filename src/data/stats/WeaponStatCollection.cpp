/*
 * Looks up a weapon stat id by a linear scan, so an earlier duplicate hides later ones.
 */
#include "data/stats/WeaponStatCollection.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(WeaponStatCollection);

WeaponStatItem* WeaponStatCollection::GetStat(const std::string& statID) const {
    for (const auto& stat : collectionStat)
        if (stat && stat->ID == statID) return stat.Get();
    return nullptr;
}

}  // namespace GRV::Scripts::Core
