/*
 * Finds the definition of a saved character stat by a fresh catalogue search on each call.
 */
#include "data/stats/StatInstance.h"

#include "data/stats/StatCollection.h"

namespace GRV::Scripts::Core {

StatItem* StatInstance::StatInfo() const {
    StatCollection* collection = StatCollection::Instance();
    return collection ? collection->FindStat(StatID) : nullptr;
}

}  // namespace GRV::Scripts::Core
