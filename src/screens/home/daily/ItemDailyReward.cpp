/*
 * Fills one day's card and carries out its claim. The saved day and the saved claim time decide
 * how the card looks, and the claim reads the time again before it trusts it. A claim runs in two
 * halves: first it works out the prize and may still refuse, then it writes the day and time,
 * hands over the prize and tells the rest of the game. Nothing is saved in the first half, and a
 * new kind of prize has to keep to that split.
 */
#include "screens/home/daily/ItemDailyReward.h"

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/CharacterItem.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "screens/home/CurrentDailyRewardClaimData.h"
#include "screens/home/DailyRewardEvent.h"
#include "screens/home/common/HomeGrants.h"
#include "services/OfflineNotification.h"
#include "services/QmxLogEventData.h"

namespace Quorvale::Scripts::UI::DailyReward {

namespace {

namespace Keys = SoScript::SaveData::SaveKeys;
using GRV::Scripts::Core::RewardType;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using SoScript::DailyReward::CurrentDailyRewardClaimData;

// The live variable wins over the saved key, and a player with no saved day starts at day 1.
int CurrentDay() {
    auto* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->currentDailyReward ? reg->currentDailyReward->Value()
                                          : Keys::DailyReward.Get().value_or(1);
}

// Without a configuration the cooldown is 86400 seconds, which is 24 hours.
double CooldownSeconds() {
    const auto* config = GRV::Scripts::Core::GameConfig::Instance();
    return config ? config->dailyTimeCountDownClaimReward : 86400;
}

}  // namespace

void ItemDailyReward::OnEnable() {
    _cacheTime = Keys::SaveDailyRewardTime.Get();
}

// Rows can be filled more than once, so the name is hidden first and only a character day shows it
// again. A payload without a table entry stops there and leaves the rest of the card as it was.
void ItemDailyReward::setData(const DailyRewardItemInfo& data) {
    BaseItem::setData(data);
    _cacheTime = Keys::SaveDailyRewardTime.Get();
    if (objName) objName->SetActive(false);
    const auto* info = data.itemRewardInfo;
    if (!info) return;
    const int current = CurrentDay();
    const bool isCurrent = info->index == current;
    if (currentButton) {
        // With day 3 current, days 1 and 2 are greyed out and days 3 to 7 can be pressed. A press
        // on a later day still has to pass canClaimData in OnClaimData.
        currentButton->SetInteractable(info->index >= current);
        // Named by its day, so that a script can press one day's button.
        currentButton->gameObject().SetName("btnClaimDay" + std::to_string(info->index));
    }
    if (titleBgActive) titleBgActive->SetActive(isCurrent);
    if (titleBgDeActive) titleBgDeActive->SetActive(!isCurrent);
    // While the cooldown runs, the current day keeps its active title but gets no frame.
    const bool highlight = isCurrent && CheckTimeDiff();
    if (objCurrentSelect) objCurrentSelect->SetActive(highlight);
    if (highlight && tweenEffect) tweenEffect->PlayForward(Engine::TweenPlayFrom::Start);
    if (txtDayTitle)
        txtDayTitle->SetText(Engine::TextFormat::Format(
            "{0} {1}", Engine::Localization::Translate("name/txt_day"), info->index));
    if (txtQuantity) txtQuantity->SetText(Engine::TextFormat::Format("x{0}", info->quantity));
    // The icon and the character picture exclude each other, so each case sets both. A day without
    // an iconGem keeps the sprite the icon already has.
    switch (info->rewardType) {
        case RewardType::Character:
            if (iconReward) iconReward->gameObject().SetActive(false);
            if (objSkeleton) objSkeleton->SetActive(true);
            if (objName) objName->SetActive(true);
            if (const auto* character = info->characterItem.Get()) {
                if (txtName) txtName->SetText(character->Name());
                if (skeleton) skeleton->sprite = character->skeletonData.ToShapeSprite();
            }
            break;
        case RewardType::Currency:
            if (objSkeleton) objSkeleton->SetActive(false);
            if (iconReward) {
                iconReward->gameObject().SetActive(true);
                if (info->iconGem) iconReward->sprite = info->iconGem->ToShapeSprite();
            }
            break;
        case RewardType::Pieces:
            if (objSkeleton) objSkeleton->SetActive(false);
            if (iconReward) {
                iconReward->gameObject().SetActive(true);
                if (info->iconGem) iconReward->sprite = info->iconGem->ToShapeSprite();
            }
            break;
        default:
            break;
    }
}

// A saved time of 0 means that no claim was made yet. With a cooldown of 86400 and a claim at
// 10:00, 09:59 the next day gives 86340 seconds and is refused, while 10:00 gives exactly 86400
// and passes. A clock set back before the claim gives a negative time, which is refused too.
bool ItemDailyReward::CheckTimeDiff() const {
    if (_cacheTime == 0) return true;
    const double elapsed = Engine::TimeSpan(localNow().Ticks() - _cacheTime).TotalSeconds();
    return elapsed >= CooldownSeconds();
}

void ItemDailyReward::OnClaimData() {
    const auto* info = _data.itemRewardInfo;
    // The time is read again because a claim may have been saved since this row was filled. This
    // also stops a quick second press: it finds the time the first one has just saved.
    _cacheTime = Keys::SaveDailyRewardTime.Get();
    if (!info || !_data.canClaimData || !CheckTimeDiff()) return;
    auto* reg = VariablesAndEventsRegister::Instance();
    auto* main = reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value().get() : nullptr;
    if (!main) {
        Engine::Log::Error("ItemDailyReward: no main saved record to grant day ", info->index, " into");
        return;
    }

    // What the day grants, checked before anything is saved: a day that cannot be granted is not
    // spent.
    auto claim = std::make_shared<CurrentDailyRewardClaimData>();
    claim->quantity = info->quantity;
    claim->rewardType = info->rewardType;
    const GRV::Scripts::Core::BaseItem* gem = nullptr;
    const GRV::Scripts::Core::BaseItem* piece = nullptr;
    // Each case either completes the claim record or returns. At most one of gem and piece is set
    // afterwards, and a character day sets neither.
    switch (info->rewardType) {
        case RewardType::Currency:
            if (reg->commonCollection)
                for (const auto& item : reg->commonCollection->items)
                    if (item && item->ID == "Gem") gem = item.Get();
            if (!gem) {
                Engine::Log::Error("ItemDailyReward: the common catalogue has no item \"Gem\"; day ",
                                   info->index, " is not claimed");
                return;
            }
            claim->id = "Gem";
            claim->icon = info->iconGem;
            break;
        case RewardType::Pieces: {
            const auto* container = reg->dailyRewardContainer.Get();
            if (!container || container->listPieces.empty()) {
                Engine::Log::Error(
                    "ItemDailyReward: the daily reward has no character pieces to draw from; day ",
                    info->index, " is not claimed");
                return;
            }
            // The draw relies on Range leaving out its upper bound: with 4 entries it has to give
            // 0 to 3. It happens at the claim, so the card cannot show beforehand which character
            // the pieces belong to.
            piece = container->listPieces[size_t(Engine::Random::Range(0, int(container->listPieces.size())))]
                        .Get();
            if (!piece) {
                Engine::Log::Error(
                    "ItemDailyReward: a character pieces entry of the daily reward is missing; day ",
                    info->index, " is not claimed");
                return;
            }
            claim->id = piece->ID;
            claim->icon = piece->GetIcon(1);
            break;
        }
        // The character is only named in the record here and not added to the save. The quantity
        // is 1 whatever the table says.
        case RewardType::Character:
            if (!info->characterItem) {
                Engine::Log::Error("ItemDailyReward: day ", info->index,
                                   " names no character; it is not claimed");
                return;
            }
            claim->id = info->characterItem->ID;
            claim->quantity = 1;
            break;
        default:
            Engine::Log::Error("ItemDailyReward: day ", info->index,
                               " has a reward type the daily reward cannot grant");
            return;
    }

    // From here on the claim can no longer be refused. Claiming day 7 stores 8, which matches no
    // card.
    Keys::DailyReward.Set(info->index + 1);
    Keys::SaveDailyRewardTime.Set(localNow().Ticks());
    if (gem) main->inventory->AddItem(*gem, info->quantity);
    if (piece) Home::AddCharacterPieces(*main, piece->ID, info->quantity);
    // The record has to be posted before OnClaimDataEvent runs, because the box builds its reward
    // dialog from it.
    if (reg->currentDailyRewardClaimDataVariable) reg->currentDailyRewardClaimDataVariable->SetValue(claim);
    // The save was changed through a plain pointer, so Raise is what tells the variable's
    // listeners. A non-null main already proves that reg and mainGameSaveData are set.
    reg->mainGameSaveData->Raise();

    // The callback may refill this row. The steps after it use the local info pointer rather than
    // _data, so they still name the day that was claimed.
    if (OnClaimDataEvent) OnClaimDataEvent();
    LogEventDaily(info->index);
    SendNotification();
    Engine::EventBus::Trigger(SoScript::DailyReward::DailyRewardEvent{info});
}

void ItemDailyReward::LogEventDaily(int currentDay) {
    ZentrikEngine::QMXManager::QmxLogEventData::Post(
        ZentrikEngine::QMXManager::QmxLogEventData::Daily(currentDay));
}

// The 24 hours are fixed here while CheckTimeDiff follows the configuration, so a changed cooldown
// does not move the reminder. Without a notification service no reminder is set.
void ItemDailyReward::SendNotification() {
    if (OfflineNotification* notifications = OfflineNotification::InstanceRaw())
        notifications->SendNotification("Daily Reward", "Your reward is ready to receive!",
                                        localNow().AddHours(24), 1, false);
}

}  // namespace Quorvale::Scripts::UI::DailyReward
