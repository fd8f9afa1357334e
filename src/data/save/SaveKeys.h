#pragma once
// Every key of the save store, with its type and the default its readers use when it is absent.
// Keys are written at the moment of the change they record; none is ever migrated. Sound settings
// and ad time stamps are not here: they are engine preferences.
//
// Where readers disagree on a default, or it comes from data ("RollCountToday" from the lucky
// wheel's settings), the key is an OptionalSaveKey and the reader supplies it:
//     int spinsLeft = SaveKeys::RollCountToday.Get().value_or(spin.rollWatchInDay);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/save/MainGameData.h"
#include "data/save/SaveKey.h"
#include "engine/DateTime.h"

namespace Quorvale::Scripts::SoScript::SaveData::SaveKeys {

// Records. "SaveMainData" defaults to the new-player profile (GameManager::DefaultData),
// "SelectData" to a fresh record of the chosen character.
inline const OptionalSaveKey<std::shared_ptr<MainGameData>> SaveMainData{"SaveMainData"};
inline const OptionalSaveKey<std::shared_ptr<GRV::Scripts::Core::CharacterInstanceSave>> SelectData{
    "SelectData"};

// The day and the zone.
inline const SaveKey<int> Level{"Level", 1};
inline const SaveKey<int> LastLevelPlay{"LastLevelPlay", 1};
inline const SaveKey<int> SaveCurrentZonePlay{"SaveCurrentZonePlay", 0};
inline const SaveKey<int> SaveCurrentZoneStoryPlay{"SaveCurrentZoneStoryPlay", 0};
inline const SaveKey<bool> CanContinue{"CanContinue", false};
inline const SaveKey<bool> PlayerRevive{"PlayerRevive", true};

// First-time flags.
inline const SaveKey<bool> FirstTimePlay{"FirstTimePlay", true};
inline const SaveKey<bool> FirstTimeReceiveDailyReward{"FirstTimeReceiveDailyReward", false};
inline const SaveKey<std::string> FirstOpenDay{"first_opened_day", ""};  // "dd/MM/yyyy", universal date

// Story zones, numbered from 1 ("UnlockZone2" is the second zone, index 1).
inline const SaveKey<bool> UnlockZone2{"UnlockZone2", false};
inline const SaveKey<bool> UnlockZone3{"UnlockZone3", false};
inline const SaveKey<bool> UnlockZone4{"UnlockZone4", false};
inline const SaveKey<bool> UnlockZone5{"UnlockZone5", false};
inline const SaveKey<bool> FirstUnlockZone1{"FirstUnlockZone1", false};
inline const SaveKey<bool> FirstUnlockZone2{"FirstUnlockZone2", false};
inline const SaveKey<bool> FirstUnlockZone3{"FirstUnlockZone3", false};
inline const SaveKey<bool> FirstUnlockZone4{"FirstUnlockZone4", false};
inline const SaveKey<bool> FirstUnlockZone5{"FirstUnlockZone5", false};

// Home features.
inline const SaveKey<bool> UnlockAchievement{"UnlockAchievement", false};
inline const SaveKey<bool> UnlockLuckySpin{"UnlockLuckySpin", false};
inline const SaveKey<bool> UnlockModeEndless{"UnlockModeEndless", false};
inline const SaveKey<bool> UnlockLeaderBoard{"UnlockLeaderBoard", false};

// Score and daily reward. "DailyReward" is read with 1 by some readers and 0 by others.
inline const SaveKey<int64_t> BestScore{"BestScore", 0};
inline const OptionalSaveKey<int> DailyReward{"DailyReward"};
inline const SaveKey<int64_t> SaveDailyRewardTime{"SaveDailyRewardTime", 0};  // ticks of the claim time

// Lucky wheel. "RollCountToday" defaults to the wheel settings' daily spins.
inline const OptionalSaveKey<Engine::DateTime> LastTimeRoll{"LastTimeRoll"};
inline const OptionalSaveKey<int> RollCountToday{"RollCountToday"};
inline const SaveKey<int> TotalLuckyRolled{"TotalLuckyRolled", 0};

// Seasonal event. "WatchCountToday" defaults to the event's daily video count.
inline const OptionalSaveKey<Engine::DateTime> LastTimeWatchFree{"LastTimeWatchFree"};
inline const OptionalSaveKey<int> WatchCountToday{"WatchCountToday"};

// The shop's free pack (written only).
inline const OptionalSaveKey<int> WatchIapVideoCount{"WatchIapVideoCount"};
inline const OptionalSaveKey<int64_t> WatchIapVideoTime{"WatchIapVideoTime"};  // ticks of the time of day

// Tutorials.
inline const SaveKey<bool> FirstDialogue{"FirstDialogue", true};
inline const SaveKey<bool> FirstDialogueFirstZone2{"FirstDialogueFirstZone2", true};
inline const SaveKey<bool> FirstDialogueFirstZone3{"FirstDialogueFirstZone3", true};
inline const SaveKey<bool> FirstDialogueMeetBoss6{"FirstDialogueMeetBoss6", true};
inline const SaveKey<bool> FirstMerge{"FirstMerge", true};

// The in-run shop, per zone.
inline const ZoneSaveKey<int> CurrentPacing{"CurrentPacing", 0};
inline const ZoneSaveKey<int> CurrentCapping{"CurrentCapping", 0};
inline const ZoneSaveKey<std::vector<int>> ListUpgrade{"LIST_UPGRADE", {}};

// The no-ads promotion. "StartCountPromotionTime" defaults to now.
inline const SaveKey<int> ShowInterNumber{"ShowInterNumber", 0};
inline const SaveKey<bool> ShowPromotion{"ShowPromotion", false};
inline const SaveKey<bool> StartCountPromotion{"StartCountPromotion", false};
inline const OptionalSaveKey<Engine::DateTime> StartCountPromotionTime{"StartCountPromotionTime"};

// Purchases and ads. "is_enable_inter_ads" is decided on the ad manager's first check.
inline const SaveKey<bool> UnlockNoAds{"unlock_no_ads", false};
inline const SaveKey<bool> BuyVipPack{"buyVipPack", false};
inline const OptionalSaveKey<bool> IsEnableInterAds{"is_enable_inter_ads"};

}  // namespace Quorvale::Scripts::SoScript::SaveData::SaveKeys
