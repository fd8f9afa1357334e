/*
 * Finds reward entries by zone and reads a zone's day count from the level catalogue, not from the
 * number of its reward rows.
 */
#include "screens/run/RewardGameDataContainer.h"

#include "framework/util/StringUtils.h"
#include "run/spawning/LevelDataContainer.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(RewardGameDataContainer);

namespace {

// The result points into the list itself, so it holds only until that vector changes. Of two
// entries with the same zoneID the earlier one wins.
const RewardZoneInfo* FirstOfZone(const std::vector<RewardZoneInfo>& list, int id) {
    for (const RewardZoneInfo& entry : list)
        if (entry.zoneID == id) return &entry;
    return nullptr;
}

}  // namespace

const RewardZoneInfo* RewardGameDataContainer::GetRewardByZoneID(int id) const {
    return FirstOfZone(listReward, id);
}

const RewardZoneInfo* RewardGameDataContainer::GetRewardEndlessByZoneID(int id) const {
    return FirstOfZone(listRewardEndless, id);
}

int RewardZoneInfo::levelRewardCharacter() const {
    if (const LevelDataContainer* levels = LevelDataContainer::Instance())
        for (const ZoneData& zone : levels->zoneData)
            if (zone.zoneId == zoneID) return int(zone.levels.size());
    // Reached for a missing catalogue as well as for an unknown zone.
    return -1;
}

std::string RewardZoneInfo::LabelLevel() const {
    return StringUtils::ReplaceTag("Zone: {0}", "{0}", std::to_string(zoneID));
}

}  // namespace GRV::Scripts::Core
