/*
 * Maps a saved weapon stat to its definition, searching anew each time; nullptr also when no
 * catalogue exists.
 */
#include "data/stats/WeaponStatInstance.h"

#include "data/stats/WeaponStatCollection.h"

namespace GRV::Scripts::Core {

WeaponStatItem* WeaponStatInstance::StatInfo() const {
    WeaponStatCollection* collection = WeaponStatCollection::Instance();
    return collection ? collection->GetStat(StatID) : nullptr;
}

}  // namespace GRV::Scripts::Core
