/*
 * Scans the catalogue in list order for a character stat id, passing over empty asset references.
 */
#include "data/stats/StatCollection.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(StatCollection);

StatItem* StatCollection::FindStat(const std::string& StatID) const {
    for (const auto& stat : collectionStat)
        if (stat && stat->ID == StatID) return stat.Get();
    return nullptr;
}

}  // namespace GRV::Scripts::Core
