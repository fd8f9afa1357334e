/*
 * Registers the tuning asset's type and builds its entries' label texts, such as "Level: 3" for an
 * entry whose level is 3.
 */
#include "data/config/GameConfig.h"

#include "framework/util/StringUtils.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(GameConfig);

std::string ConfigFakePlayerZoneInfo::LabelLevel() const {
    return StringUtils::ReplaceTag("Level: {0}", "{0}", std::to_string(level));
}

std::string ConfigFakePlayerPassEndGame::LabelZoneConfig() const {
    return StringUtils::ReplaceTag("Zone: {0}", "{0}", std::to_string(zoneId));
}

}  // namespace GRV::Scripts::Core
