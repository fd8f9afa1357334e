/*
 * Prepares an actor from a definition and its saved record. The record is completed first, stat by
 * stat, and each stat item then receives the entry with its configuration. Boosters follow only
 * when there is an actor to hold them.
 */
#include "data/items/CharacterItem.h"

#include "data/inventory/CharacterInstanceSave.h"
#include "data/stats/StatItem.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void CharacterItem::InitData(Character* controller, CharacterInstanceSave& dataInstance) const {
    for (const StatConfig& config : stats) {
        StatItem* item = config.statItem();
        if (!item) continue;  // an undefined stat has no controller to give
        std::shared_ptr<StatInstance> instance;
        for (const auto& saved : dataInstance.statInstances)
            if (saved && saved->StatID == config.StatID) {
                instance = saved;
                break;
            }
        if (!instance) {
            instance = std::make_shared<StatInstance>(item->ID, 1);
            // The list and the stat item share this one object, not copies of it.
            dataInstance.statInstances.push_back(instance);
        }
        item->InitData(controller, instance, &config);
    }
    // Without an actor the records above are still completed; only the boosters are left out.
    if (!controller) return;
    // The boosters come from the character the record names, which need not be this definition.
    if (const CharacterItem* named = dataInstance.CharacterItem()) {
        for (const BoosterStat& booster : named->characterStatsBooster) {
            // The level belongs to one actor, so it is set on a clone and the definition's booster
            // stays unchanged.
            std::shared_ptr<BoosterStat> clone = booster.Clone();
            clone->Level = dataInstance.levelCharacterUpgrade;
            controller->statsInstance.push_back(std::move(clone));
        }
    }
}

}  // namespace GRV::Scripts::Core
