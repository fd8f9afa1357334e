/*
 * Chooses the stat set for a weapon's level and pairs each configured stat with its saved record.
 * The stat item then receives the pair along with the character and the weapon.
 */
#include "data/items/WeaponItem.h"

#include <algorithm>

#include "data/inventory/WeaponInstance.h"
#include "data/stats/WeaponStatItem.h"

namespace GRV::Scripts::Core {

const std::vector<WeaponStatConfig>& WeaponItem::StatsAtLevel(int levelWeapon) const {
    // Returning here keeps both subtractions below from wrapping around.
    if (levelWeapon <= 1 || groupRankStats.empty()) return stats;
    // Index 0 serves level 2. With three groups, level 3 takes index 1 and level 9 is held at
    // index 2.
    size_t index = std::min(size_t(levelWeapon - 2), groupRankStats.size() - 1);
    return groupRankStats[index].stats;
}

void WeaponItem::InitData(Character* controller, Weapon* weapon, WeaponInstance& dataInstance) const {
    for (const WeaponStatConfig& config : StatsAtLevel(dataInstance.levelWeapon)) {
        WeaponStatItem* item = config.statItem();
        if (!item) continue;  // an undefined stat has no controller to give
        std::shared_ptr<WeaponStatInstance> instance;
        for (const auto& saved : dataInstance.statWeaponInstances)
            if (saved && saved->StatID == item->ID) {
                instance = saved;
                break;
            }
        // The new record is not added to dataInstance, so another call makes another one.
        if (!instance) instance = std::make_shared<WeaponStatInstance>(item->ID, 1);
        item->InitData(controller, weapon, instance, &config);
    }
}

}  // namespace GRV::Scripts::Core
