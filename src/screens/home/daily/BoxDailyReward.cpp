/*
 * Runs the daily reward box: its day rows, the countdown since the last claim and the follow-up to
 * a claim. Enabling reads the stored day into the shared variable, builds the rows from it, then
 * decides once whether the countdown shows; Update only redraws the time. A row reports its claim
 * through OnClaimDataEvent, and OnUpdateView then reads the claim from the shared variable, asks
 * for the reward dialog, refreshes the day and saves. Confirming the dialog closes the box.
 */
#include "screens/home/daily/BoxDailyReward.h"

#include <algorithm>

#include "data/GameManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/Log.h"
#include "framework/game_util/GRVUltis.h"
#include "screens/home/CurrentDailyRewardClaimData.h"

namespace Quorvale::Scripts::UI::DailyReward {

namespace {

namespace Keys = SoScript::SaveData::SaveKeys;
using GRV::Scripts::Core::RewardType;
using GRV::Scripts::Core::VariablesAndEventsRegister;

double CooldownSeconds() {
    const auto* config = GRV::Scripts::Core::GameConfig::Instance();
    // Without a config the cooldown is 24 hours, 86400 s.
    return config ? config->dailyTimeCountDownClaimReward : 86400;
}

}  // namespace

void BoxDailyReward::OnEnable() {
    if (!panel) panel = gameObject().GetComponent<ZentrikEngine::UI::UIElement>();
    auto* reg = VariablesAndEventsRegister::Instance();
    // Must come before ShowDailyReward, which reads this variable to find the claimable day. With
    // nothing saved the player starts at day 1.
    if (reg && reg->currentDailyReward)
        reg->currentDailyReward->SetValue(Keys::DailyReward.Get().value_or(1));
    ShowDailyReward();
    // The stored stamp is in ticks. CheckTime compares it with the clock, so it has to be loaded
    // first.
    _cacheTime = Keys::SaveDailyRewardTime.Get();
    _isShowTimeCountDown = CheckTime();
    if (bgTimeCountdown) bgTimeCountdown->SetActive(_isShowTimeCountDown);
}

void BoxDailyReward::ShowDailyReward() {
    auto* reg = VariablesAndEventsRegister::Instance();
    const auto* container = reg ? reg->dailyRewardContainer.Get() : nullptr;
    if (!container) {
        Engine::Log::Error("BoxDailyReward: the register has no daily reward table");
        return;
    }
    const int current = reg->currentDailyReward ? reg->currentDailyReward->Value() : 1;
    // Clears the old binding before the payloads are built anew.
    SetDataSource({});
    std::vector<DailyRewardItemInfo> payloads;
    // At most seven days are shown. A shorter table gives fewer rows, and an empty entry is left
    // out without a gap.
    for (size_t i = 0; i < 7 && i < container->listItemReward.size(); ++i) {
        const auto* info = container->listItemReward[i].Get();
        if (!info) continue;
        DailyRewardItemInfo payload;
        // Only the day is compared, using the entry's own index and not its place in the table;
        // the cooldown plays no part in this flag.
        payload.canClaimData = current == info->index;
        // A pointer into the register's table, not a copy, so the table has to stay loaded while
        // the rows use it.
        payload.itemRewardInfo = info;
        switch (info->rewardType) {
            case RewardType::Currency:
                payload.item = container->gemItem.Get();
                break;
            case RewardType::Character:
                payload.item = info->characterItem.Get();
                break;
            case RewardType::Pieces:
                // A pieces day has no item set here; the row still gets the whole entry through
                // itemRewardInfo.
                break;
            default:
                // A day the box cannot grant is shown, and its claim refuses with a message.
                Engine::Log::Error("BoxDailyReward: day ", info->index,
                                   " has a reward type other than gems, "
                                   "pieces or a character");
                break;
        }
        payloads.push_back(payload);
    }
    // The rows get the box's clock before they draw (rows made by this bind draw with the default
    // clock and are drawn again), and the claim notice.
    for (ItemDailyReward* row : Items()) row->localNow = localNow;
    const size_t rowsBefore = Items().size();
    SetDataSource(payloads);
    Engine::Ref<BoxDailyReward> self(this);
    for (ItemDailyReward* row : Items()) {
        // Set on every row after each bind, because the bind may have made new ones. The Ref
        // covers a row that reports after the box is gone.
        row->OnClaimDataEvent = [self] {
            if (self) self->OnUpdateView();
        };
        row->localNow = localNow;
    }
    // A changed count means rows were made or removed by the bind, so the same payloads are bound
    // once more, now with the clock in place. This is their last use, so they can be moved.
    if (Items().size() != rowsBefore) SetDataSource(std::move(payloads));
}

bool BoxDailyReward::CheckTime() const {
    // A stamp of 0 means no claim has been stored, so there is nothing to wait for.
    if (_cacheTime == 0) return false;
    // At exactly the cooldown's length the wait is over: 86399 s still counts down, 86400 s does
    // not.
    return Engine::TimeSpan(CalculateTime()).TotalSeconds() < CooldownSeconds();
}

int64_t BoxDailyReward::CalculateTime() const {
    // Both values are local clock ticks; the result is the time passed since the stamp.
    return localNow().Ticks() - _cacheTime;
}

void BoxDailyReward::Update() {
    if (!_isShowTimeCountDown) {
        // Checked before switching, so the object is touched only when it is still on.
        if (bgTimeCountdown && bgTimeCountdown->activeSelf()) bgTimeCountdown->SetActive(false);
        return;
    }
    // What is left of the cooldown; it stops at zero while the box stays open.
    const double left = std::max(0.0, CooldownSeconds() - Engine::TimeSpan(CalculateTime()).TotalSeconds());
    SetTime(Engine::TimeSpan::FromSeconds(left));
}

void BoxDailyReward::SetTime(Engine::TimeSpan remaining) {
    // The backslashes make the colons literal characters of the time format.
    if (txtTimeCountdown) txtTimeCountdown->SetText(remaining.ToString("hh\\:mm\\:ss"));
}

void BoxDailyReward::OnUpdateView() {
    auto* reg = VariablesAndEventsRegister::Instance();
    const auto claim = reg && reg->currentDailyRewardClaimDataVariable
                           ? reg->currentDailyRewardClaimDataVariable->Value()
                           : nullptr;
    // A claim can only have come from a valid register, so reg needs no second check here.
    if (claim && reg->dialogNotificationDataSoVariable) {
        auto request = std::make_shared<Popup::DialogNotificationDataSo>();
        request->dialogCanvasType = Popup::DialogCanvasType::Reward;
        request->rewardInfo = Popup::RewardInfo{.icon = claim->icon,
                                                .quantity = claim->quantity,
                                                .id = claim->id,
                                                .rewardType = claim->rewardType};
        Engine::Ref<ZentrikEngine::UI::UIElement> closing(panel.Get());
        const bool character = claim->rewardType == RewardType::Character;
        const std::string id = claim->id;
        // Runs when the player confirms, long after this function has returned, so it captures
        // copies of the id and the flag, and a Ref that is checked before closing.
        request->ConfirmAction = [closing, character, id] {
            if (character) {
                // A character is unlocked only on confirmation, after the save at the end of
                // OnUpdateView, and therefore needs a save of its own.
                GRV::Scripts::Core::GRVUltis::UnlockCharacter(id, true);
                if (auto* manager = GRV::Scripts::Core::GameManager::InstanceRaw()) manager->SaveMainData();
            }
            if (closing) closing->close();
        };
        // Set after the request is complete, since listeners of the variable may act on it at
        // once.
        reg->dialogNotificationDataSoVariable->SetValue(request);
    }
    if (reg && reg->currentDailyReward)
        reg->currentDailyReward->SetValue(Keys::DailyReward.Get().value_or(0));
    if (auto* manager = GRV::Scripts::Core::GameManager::InstanceRaw()) manager->SaveMainData();
}

void BoxDailyReward::Back() {
    auto* manager = GRV::Scripts::Core::GameManager::InstanceRaw();
    // The first-time mark is written only while it is not yet set, so later calls save nothing.
    if (manager && !manager->GetFirstTimeReceiveDailyReward()) manager->SaveFirstTimeReceiveDailyReward();
}

}  // namespace Quorvale::Scripts::UI::DailyReward
