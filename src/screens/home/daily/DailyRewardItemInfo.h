#pragma once
// One row's payload in the daily reward list: the day's table entry, whether it is the next day to
// claim, and the definition it shows (the gem item, the day's character, or none for pieces).

#include "data/items/BaseAbstractItem.h"
#include "screens/home/DailyRewardContainer.h"

namespace Quorvale::Scripts::SoScript::DailyReward {

struct DailyRewardItemInfo {
    bool canClaimData = false;
    const ItemDailyRewardInfo* itemRewardInfo = nullptr;
    const GRV::Scripts::Core::BaseAbstractItem* item = nullptr;

    bool operator==(const DailyRewardItemInfo&) const = default;
};

}  // namespace Quorvale::Scripts::SoScript::DailyReward
