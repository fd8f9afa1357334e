/*
 * Registers the current claim's shared variable type with the engine.
 */
#include "screens/home/CurrentDailyRewardClaimData.h"

namespace Quorvale::Scripts::SoScript::DailyReward {

ENGINE_REGISTER_TYPE(CurrentDailyRewardClaimDataVariable);

}  // namespace Quorvale::Scripts::SoScript::DailyReward
