#include "screens/run/RewardGameDataContainer.h"

#include "framework/util/StringUtils.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(RewardGameDataContainer);

std::string RewardZoneInfo::LabelLevel() const {
    return StringUtils::ReplaceTag("Zone: {0}", "{0}", std::to_string(zoneID));
}

}  // namespace GRV::Scripts::Core
