/*
 * Resolves a weapon stat definition through a cache checked against StatID, so a changed id or an
 * earlier miss searches again.
 */
#include "data/stats/WeaponStatConfig.h"

#include "data/stats/WeaponStatCollection.h"

namespace GRV::Scripts::Core {

WeaponStatItem* WeaponStatConfig::statItem() const {
    if (_statItem && _statItem->ID == StatID) return _statItem;
    WeaponStatCollection* collection = WeaponStatCollection::Instance();
    _statItem = collection ? collection->GetStat(StatID) : nullptr;
    return _statItem;
}

}  // namespace GRV::Scripts::Core
