#pragma once
// A daily claim in progress, posted on the register's currentDailyRewardClaimDataVariable; the
// claim's dialog and the home screen read it.

#include <memory>
#include <optional>
#include <string>

#include "data/items/ItemIcon.h"
#include "engine/SharedVariable.h"
#include "screens/run/dialog/RewardType.h"

namespace Quorvale::Scripts::SoScript::DailyReward {

struct CurrentDailyRewardClaimData {
    std::string id;
    std::optional<ItemIcon> icon;
    int quantity = 0;
    GRV::Scripts::Core::RewardType rewardType = GRV::Scripts::Core::RewardType::Currency;
};

// Holds the claim posted last, or none. Set at run time only.
class CurrentDailyRewardClaimDataVariable
    : public Engine::SharedVariable<std::shared_ptr<CurrentDailyRewardClaimData>> {
    ENGINE_SERIALIZABLE(CurrentDailyRewardClaimDataVariable)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Quorvale::Scripts::SoScript::DailyReward
