/*
 * Declares one configuration asset made up of typed references, so that code sharing a value or an
 * event reaches it through the same entry. Fields hands each entry and its data key to a visitor;
 * after loading, OnConfigLoaded sends a visitor of its own over the same list to report entries
 * left without a name. Because the entries use the real classes, this header includes those of the
 * catalogues, save data, screens and services, and a change in one of them rebuilds whatever
 * includes this one. Those headers should only forward declare the register, since including it
 * back would make a cycle.
 */
#pragma once
// The one shared asset through which screens, the run and the services meet: the game-wide shared
// variables, shared events and references to the catalogues and configuration assets. Every entry
// names another asset, resolved and type-checked when the register loads (which loads them); the
// register's references never change, the values of the variables they point to do.

#include "data/config/GameConfig.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/InventoryVariable.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CharacterPiecesCollection.h"
#include "data/items/ClassItemCollection.h"
#include "data/items/CommonItemCollection.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"
#include "data/save/MainGameData.h"
#include "data/save/PlayMode.h"
#include "data/save/RewardEndGameData.h"
#include "data/stats/StatCollection.h"
#include "data/stats/WeaponStatCollection.h"
#include "engine/Asset.h"
#include "engine/SharedVariable.h"
#include "framework/core/GlobalConfig.h"
#include "run/core/GameState.h"
#include "run/core/WorldEntities.h"
#include "run/spawning/LevelDataContainer.h"
#include "screens/home/CurrentDailyRewardClaimData.h"
#include "screens/home/DailyRewardContainer.h"
#include "screens/home/IapContainer.h"
#include "screens/home/IapCurrentDataSo.h"
#include "screens/home/InfoClassCharacterEventData.h"
#include "screens/home/InformationItemDataSo.h"
#include "screens/home/NoelEventDataContainer.h"
#include "screens/home/NoticeUnlockNewWeaponVariable.h"
#include "screens/home/WeaponItemCategoryDataSo.h"
#include "screens/run/LevelUpStatInfoDataSo.h"
#include "screens/run/RewardGameDataContainer.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "services/QmxLogEventDataVariables.h"

namespace GRV::Scripts::Core {

// A new entry needs two edits that belong together: the member and its line in Fields. A member
// left out of Fields is invisible to visitors, so the check after loading cannot report it either.
class VariablesAndEventsRegister : public ZentrikEngine::Core::GlobalConfig<VariablesAndEventsRegister> {
    ENGINE_SERIALIZABLE(VariablesAndEventsRegister)
    template <class T>
    using Ref = Engine::AssetRef<T>;

public:
    // An entry whose name is missing in the data is reported after loading but stays empty, and
    // loading goes on. Code that reads an entry therefore has to reckon with an empty reference.
    Ref<CharacterInstanceSaveVariable> userDataVariable;  // the run's character record
    Ref<GameStateVariable> gameState;
    Ref<Engine::IntVariable> currentCoin;   // coins of the run inventory
    Ref<InventoryVariable> mainInventory;   // the run inventory
    // Counts from 1, while currentZoneLevel counts from 0. Unlock rules in the game configuration
    // count the same way, x for the zone and y for the day, so a rule of x 0 and y 5 means
    // currentZoneLevel 0 and currentLevel 5, with no offset to add.
    Ref<Engine::IntVariable> currentLevel;  // the day of the run, from 1
    // Gems use the long variable type where coins use the int one, so code that treats both alike
    // must not narrow the gem count to an int.
    Ref<Engine::LongVariable> currentGem;   // gems of the account inventory
    Ref<Quorvale::Scripts::SoScript::Characters::CharacterPiecesCollection> characterPiecesCollection;
    Ref<Quorvale::Scripts::SoScript::SaveData::ModeGameVariable> modeGame;
    Ref<WorldEntitiesCollection> worldEntities;  // live actors of the run
    Ref<CharacterCollection> characterCollection;
    Ref<WeaponCollection> weaponCollection;
    Ref<StatCollection> statCollection;
    Ref<WeaponStatCollection> weaponStatCollection;
    Ref<CommonItemCollection> commonCollection;
    Ref<EquipmentItemCollection> equipmentItemCollection;
    Ref<GameConfig> gameConfig;
    Ref<LevelDataContainer> levelData;
    // The achievement manager keeps this same variable as its mainData and has a handler for its
    // changes, so giving it a new value concerns the achievement controllers and their rows as
    // well as the screens.
    Ref<Quorvale::Scripts::SoScript::SaveData::MainGameDataVariable> mainGameSaveData;
    Ref<RewardGameDataContainer> rewardGameDataContainer;
    Ref<Engine::IntVariable> currentZoneLevel;  // 0-based
    Ref<Quorvale::Scripts::UI::InfoItems::InformationItemDataSoVariable> informationItemDataSoVariable;
    Ref<Engine::SharedEvent> onShowBoxInfo;
    Ref<Quorvale::Scripts::UI::Popup::DialogNotificationDataSoVariable> dialogNotificationDataSoVariable;
    Ref<Quorvale::Scripts::UI::InfoItems::WeaponItemCategoryDataSoCollection>
        weaponItemCategoryDataSoCollection;
    // Holds the log event data type of the services, not a plain string variable as the name may
    // suggest; the two counters after it are ordinary int variables.
    Ref<ZentrikEngine::QMXManager::QmxLogEventDataVariables> logCloudEventString;
    Ref<Engine::IntVariable> logCloudEventCountEnemy;
    Ref<Engine::IntVariable> logCloudEventCountCoin;
    Ref<Quorvale::Scripts::UI::LevelUp::LevelUpStatInfoDataSoVariable> levelUpStatInfoDataSoVariable;
    // This entry and the next have the same type, so data that swaps their asset names still
    // passes the type check. The same holds for the other runs of bool and int entries below.
    Ref<Engine::BoolVariable> canContinue;
    Ref<Engine::BoolVariable> canRevive;
    Ref<Engine::IntVariable> currentDailyReward;
    Ref<Quorvale::Scripts::SoScript::DailyReward::DailyRewardContainer> dailyRewardContainer;
    Ref<Quorvale::Scripts::SoScript::DailyReward::CurrentDailyRewardClaimDataVariable>
        currentDailyRewardClaimDataVariable;
    Ref<Engine::IntVariable> totalEnemyKill;
    Ref<Quorvale::Scripts::SoScript::IAP::IapCurrentDataSoVariable> iapCurrentDataSoVariable;
    // This group starts at 2 and the next one at 1, so the two cannot be paired by position: the
    // first entry here corresponds by number to the second one there. They are separate members,
    // so code that has a zone number must choose the member itself.
    Ref<Engine::BoolVariable> isUnlockZone2;
    Ref<Engine::BoolVariable> isUnlockZone3;
    Ref<Engine::BoolVariable> isUnlockZone4;
    Ref<Engine::BoolVariable> isUnlockZone5;
    Ref<Engine::BoolVariable> isFirstUnlockZone1;
    Ref<Engine::BoolVariable> isFirstUnlockZone2;
    Ref<Engine::BoolVariable> isFirstUnlockZone3;
    Ref<Engine::BoolVariable> isFirstUnlockZone4;
    Ref<Engine::BoolVariable> isFirstUnlockZone5;
    Ref<Quorvale::Scripts::SoScript::Characters::NoticeUnlockNewWeaponVariable> noticeUnlockNewWeaponVariable;
    Ref<Engine::SharedEvent> showBoxChooseCharacter;
    Ref<Engine::SharedEvent> goGameEvent;
    // Carries end-of-game reward data, although its name reads like a flag or an event. Compare
    // showBoxChooseCharacter, which is an event, and showIapButton, which is a bool.
    Ref<Quorvale::Scripts::SoScript::SaveData::RewardEndGameDataVariable> showUnlockCharacterInGame;
    Ref<Engine::SharedEvent> startNewGame;
    Ref<Engine::BoolVariable> showIapButton;
    Ref<Engine::BoolVariable> isShowInterstitialAdsWin;
    Ref<ClassItemCollection> classItemCollection;
    Ref<Quorvale::Scripts::UI::InfoClassCharacter::InfoClassCharacterEventDataVariable>
        infoClassCharacterEventDataVariable;
    // These four flags follow the FeatureUnlock values of the game configuration in the same
    // order, from Achievement at 0 to LeaderBoard at 3. Nothing links them automatically, so a new
    // feature needs both an enum value with its name and a flag here.
    Ref<Engine::BoolVariable> isUnlockFeatureAchievement;
    Ref<Engine::BoolVariable> isUnlockFeatureLuckySpin;
    Ref<Engine::BoolVariable> isUnlockFeatureModeEndless;
    Ref<Engine::BoolVariable> isUnlockFeatureLeaderBoard;
    Ref<Engine::IntVariable> videoRewardAdsCount;   // since the application started
    Ref<Engine::IntVariable> interstitialAdsCount;  // since the application started
    Ref<Engine::BoolVariable> showingBannerBgVariable;
    Ref<Quorvale::Scripts::SoScript::IAP::IapContainer> iapContainer;
    Ref<Quorvale::Scripts::SoScript::Noel::NoelEventDataContainer> noelContainer;

    // Passes entries by non-const reference so that a visitor can fill them. The check after
    // loading accepts only asset references, so a plain int or string added to this list would not
    // compile with it. For example, when the data leaves out currentGem, the check receives the
    // key "currentGem" with an empty reference and reports that key.
    template <class V>
    void Fields(V& v) {
        // The string is the key used in the data and in reports, while the second argument is the
        // C++ member. Renaming the member alone leaves existing data readable; changing the string
        // requires the same change in the data.
        v("userDataVariable", userDataVariable);
        v("gameState", gameState);
        v("currentCoin", currentCoin);
        v("mainInventory", mainInventory);
        v("currentLevel", currentLevel);
        v("currentGem", currentGem);
        v("characterPiecesCollection", characterPiecesCollection);
        v("modeGame", modeGame);
        v("worldEntities", worldEntities);
        v("characterCollection", characterCollection);
        v("weaponCollection", weaponCollection);
        v("statCollection", statCollection);
        v("weaponStatCollection", weaponStatCollection);
        v("commonCollection", commonCollection);
        v("equipmentItemCollection", equipmentItemCollection);
        v("gameConfig", gameConfig);
        v("levelData", levelData);
        v("mainGameSaveData", mainGameSaveData);
        v("rewardGameDataContainer", rewardGameDataContainer);
        v("currentZoneLevel", currentZoneLevel);
        v("informationItemDataSoVariable", informationItemDataSoVariable);
        v("onShowBoxInfo", onShowBoxInfo);
        v("dialogNotificationDataSoVariable", dialogNotificationDataSoVariable);
        v("weaponItemCategoryDataSoCollection", weaponItemCategoryDataSoCollection);
        v("logCloudEventString", logCloudEventString);
        v("logCloudEventCountEnemy", logCloudEventCountEnemy);
        v("logCloudEventCountCoin", logCloudEventCountCoin);
        v("levelUpStatInfoDataSoVariable", levelUpStatInfoDataSoVariable);
        v("canContinue", canContinue);
        v("canRevive", canRevive);
        v("currentDailyReward", currentDailyReward);
        v("dailyRewardContainer", dailyRewardContainer);
        v("currentDailyRewardClaimDataVariable", currentDailyRewardClaimDataVariable);
        v("totalEnemyKill", totalEnemyKill);
        v("iapCurrentDataSoVariable", iapCurrentDataSoVariable);
        // The keys in this run differ by a single digit, and the compiler does not compare a key
        // with its member. A copied line that keeps the old key would tie two members to one data
        // entry.
        v("isUnlockZone2", isUnlockZone2);
        v("isUnlockZone3", isUnlockZone3);
        v("isUnlockZone4", isUnlockZone4);
        v("isUnlockZone5", isUnlockZone5);
        v("isFirstUnlockZone1", isFirstUnlockZone1);
        v("isFirstUnlockZone2", isFirstUnlockZone2);
        v("isFirstUnlockZone3", isFirstUnlockZone3);
        v("isFirstUnlockZone4", isFirstUnlockZone4);
        v("isFirstUnlockZone5", isFirstUnlockZone5);
        v("noticeUnlockNewWeaponVariable", noticeUnlockNewWeaponVariable);
        v("showBoxChooseCharacter", showBoxChooseCharacter);
        v("goGameEvent", goGameEvent);
        v("showUnlockCharacterInGame", showUnlockCharacterInGame);
        v("startNewGame", startNewGame);
        v("showIapButton", showIapButton);
        v("isShowInterstitialAdsWin", isShowInterstitialAdsWin);
        v("classItemCollection", classItemCollection);
        v("infoClassCharacterEventDataVariable", infoClassCharacterEventDataVariable);
        v("isUnlockFeatureAchievement", isUnlockFeatureAchievement);
        v("isUnlockFeatureLuckySpin", isUnlockFeatureLuckySpin);
        v("isUnlockFeatureModeEndless", isUnlockFeatureModeEndless);
        v("isUnlockFeatureLeaderBoard", isUnlockFeatureLeaderBoard);
        v("videoRewardAdsCount", videoRewardAdsCount);
        v("interstitialAdsCount", interstitialAdsCount);
        v("showingBannerBgVariable", showingBannerBgVariable);
        v("iapContainer", iapContainer);
        // Reports of unnamed entries come out in the order of these calls, which matches the order
        // of the declarations; keeping the two lists parallel makes a forgotten entry easy to
        // spot.
        v("noelContainer", noelContainer);
    }

protected:
    // Every entry is wired: one that names no asset is reported with its field name (one that names
    // a missing asset or one of another type is reported by the reference itself).
    void OnConfigLoaded() override;
};

}  // namespace GRV::Scripts::Core
