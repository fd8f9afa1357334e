#pragma once
// Raised on the event bus by a daily-reward row after its reward has been granted and saved.

namespace Quorvale::Scripts::SoScript::DailyReward {

class ItemDailyRewardInfo;

struct DailyRewardEvent {
    const ItemDailyRewardInfo* dailyRewardItemInfo = nullptr;  // the claimed row; never empty from a row
};

}  // namespace Quorvale::Scripts::SoScript::DailyReward
