#pragma once
// The daily reward box: seven days claimed one after the other, each once the claim cooldown (the
// game configuration's dailyTimeCountDownClaimReward) has passed since the previous claim. A day
// not claimed on time simply waits. After day 7 the saved day is 8 and nothing is claimable again.
// A claim shows the reward dialog; confirming it grants a character day's character and closes the
// box.

#include <cstdint>
#include <functional>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "screens/home/daily/ItemDailyReward.h"

namespace Quorvale::Scripts::UI::DailyReward {

class BoxDailyReward : public ZentrikEngine::UI::BaseBox<ItemDailyReward, DailyRewardItemInfo> {
public:
    Engine::Ref<Engine::GameObject> bgTimeCountdown;
    Engine::Ref<Engine::Text> txtTimeCountdown;
    Engine::Ref<ZentrikEngine::UI::UIElement> panel;  // on the same object
    // The device's local clock, handed to the rows too.
    std::function<Engine::DateTime()> localNow = [] { return Engine::DateTime::Now(); };

    void ShowDailyReward();
    // The cooldown since the last claim is still running.
    bool CheckTime() const;
    // A row's claim notice: the reward dialog for the posted claim record, then the saved day.
    void OnUpdateView();
    // Elapsed ticks since the last claim.
    int64_t CalculateTime() const;
    void SetTime(Engine::TimeSpan remaining);
    // The back button's action.
    void Back();

    bool countdownShown() const { return _isShowTimeCountDown; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    int64_t _cacheTime = 0;
    bool _isShowTimeCountDown = false;
};

}  // namespace Quorvale::Scripts::UI::DailyReward
