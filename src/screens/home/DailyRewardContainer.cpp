/*
 * Registers the reward table and its day rows as engine types.
 */
#include "screens/home/DailyRewardContainer.h"

namespace Quorvale::Scripts::SoScript::DailyReward {

ENGINE_REGISTER_TYPE(ItemDailyRewardInfo);
ENGINE_REGISTER_TYPE(DailyRewardContainer);

}  // namespace Quorvale::Scripts::SoScript::DailyReward
