/*
 * Builds the list label from the zone number: zoneId 3 gives "Zone: 3".
 */
#include "data/save/ClearZoneStoryModeData.h"

namespace Quorvale::Scripts::SoScript::SaveData {

std::string ClearZoneStoryModeData::LabelZoneID() const {
    return "Zone: " + std::to_string(zoneId);
}

}  // namespace Quorvale::Scripts::SoScript::SaveData
