#pragma once
// One day of the daily reward: its title, prize and claim button. The button claims only the next
// day to claim, and only once the cooldown since the previous claim has passed; a claim saves the
// day and its time, grants the prize into the main record, posts the claim record, logs "Daily",
// schedules a reminder 24 hours later and raises DailyRewardEvent.

#include <cstdint>
#include <functional>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/home/daily/DailyRewardItemInfo.h"

namespace Quorvale::Scripts::UI::DailyReward {

using SoScript::DailyReward::DailyRewardItemInfo;

class ItemDailyReward : public ZentrikEngine::UI::BaseItem<DailyRewardItemInfo> {
public:
    Engine::Ref<Engine::Text> txtDayTitle, txtQuantity, txtName;
    Engine::Ref<Engine::Image> iconReward, iconTitle;
    Engine::Ref<Engine::GameObject> titleBgActive, titleBgDeActive;
    Engine::Ref<Engine::GameObject> objSkeleton, objCurrentSelect, objName;
    Engine::Ref<Engine::Image> skeleton;  // the character picture inside objSkeleton
    Engine::Ref<Engine::Button> currentButton;
    Engine::Ref<Engine::TweenPlayer> tweenEffect;
    std::function<void()> OnClaimDataEvent;
    // The device's local clock.
    std::function<Engine::DateTime()> localNow = [] { return Engine::DateTime::Now(); };

    void setData(const DailyRewardItemInfo& data) override;
    // The claim is allowed by time: never claimed, or the cooldown has passed since the last claim.
    bool CheckTimeDiff() const;
    // The claim button's action.
    void OnClaimData();
    void LogEventDaily(int currentDay);
    void SendNotification();

protected:
    void OnEnable() override;

private:
    int64_t _cacheTime = 0;
};

}  // namespace Quorvale::Scripts::UI::DailyReward
