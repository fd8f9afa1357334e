#pragma once
// The one table of item ids, stat ids, save keys, pool names, scene names, store product ids and
// feature-flag keys of the game.

#include <string>

#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core {

// Declared inside GRVUltis and defined here. Being inline, the strings can be defined in a header
// included by many source files and still be one object each in the program.
struct GRVUltis::Constant {
    static inline const std::string COIN_ID = "Coin";
    static inline const std::string GEM_ID = "Gem";
    // The description state of a character that tells how it is unlocked.
    static inline const std::string UNLOCK_RULE = "UnlockRule";
    static inline const std::string TREASURE_TRY_WEAPON = "TryWeapon";
    static inline const std::string UPGRADE_CARD_ID = "UpgradeCard";
    static inline const std::string NOEL_HAT_ID = "NoelHat";
    // Stat ids are compared exactly, including case, with the StatID of a controller. An id that
    // matches no controller reads as 0 without an error line, so a typing mistake here shows up
    // only as a missing effect.
    static inline const std::string STAT_DAMAGE_ID = "Damage";
    static inline const std::string STAT_RANGE_DAMAGE_ID = "RangeDamage";
    static inline const std::string STAT_RANGE_ATTACK_ID = "RangeAttack";
    // Dodge and armour are read from the target of a hit: dodge as a percentage chance, armour as
    // an amount subtracted from the damage.
    static inline const std::string STAT_DODGE_ID = "Dodge";
    static inline const std::string STAT_ARMOR_ID = "Armor";
    // The critical pair is read from the attacker: a percentage chance, then a percentage added to
    // the damage, so 50 means one and a half times.
    static inline const std::string STAT_CRITICAL_ID = "Critical";
    static inline const std::string STAT_CRITICAL_DAMAGE_ID = "CriticalDamage";
    static inline const std::string STAT_SPEED_MOVE_ID = "SpeedMove";
    static inline const std::string STAT_LIVES_PROJECTILE_ID = "LivesProjectile";
    // The text differs from the constant's name; data must use "ForceBackRange".
    static inline const std::string STAT_KNOCK_BACK_ID = "ForceBackRange";
    static inline const std::string STAT_SPEED_ATTACK_ID = "SpeedAttack";
    static inline const std::string STAT_DURATION_ID = "Duration";
    static inline const std::string STAT_COIN_BONUS_ID = "RangeCollect";  // the pickup radius
    // The text is what identifies a saved value, not the constant's name. The constant can be
    // renamed freely, but changing the string leaves what was saved under the old one unfound.
    static inline const std::string SAVE_TAG_LEVEL = "Level";
    static inline const std::string SAVE_TAG_SAVE_MAIN_DATA = "SaveMainData";
    static inline const std::string SAVE_TAG_SAVE_SELECT_DATA = "SelectData";
    // Followed by the zone number: the ranks already offered as lucky upgrades in that zone.
    static inline const std::string SAVE_TAG_LIST_UPGRADE = "LIST_UPGRADE";
    // These are the results of GetPoolNameFromEnum. Some are plural and some are not ("Bullets",
    // "Weapon"), so take the constant instead of deriving the name from the enumerator.
    static inline const std::string POOL_COMMON = "Common";
    static inline const std::string POOL_BULLET = "Bullets";
    static inline const std::string POOL_VFX = "VFX";
    static inline const std::string POOL_CHARACTER = "Characters";
    static inline const std::string POOL_DROP_ITEM = "DropItem";
    static inline const std::string POOL_EFFECT = "Effect";
    static inline const std::string POOL_WEAPON = "Weapon";

    static inline const std::string FirstOpenDay = "first_opened_day";
    static inline const std::string UnlockNoAds = "unlock_no_ads";
    static inline const std::string BuyVipPack = "buyVipPack";
    // This text is also the beginning of the next key, so the two must be told apart by the whole
    // string and not by a prefix.
    static inline const std::string StartCountPromotion = "StartCountPromotion";
    static inline const std::string StartCountPromotionTime = "StartCountPromotionTime";
    static inline const std::string ShowInterNumber = "ShowInterNumber";
    static inline const std::string ShowPromotion = "ShowPromotion";
    static inline const std::string CurrentCapping = "CurrentCapping";
    static inline const std::string CurrentPacing = "CurrentPacing";
    static inline const std::string SaveCanContinue = "CanContinue";
    // Here the text drops the "Save" of the constant's name, while the next key keeps it.
    static inline const std::string SaveDailyReward = "DailyReward";
    static inline const std::string SaveDailyRewardTime = "SaveDailyRewardTime";
    static inline const std::string BestScore = "BestScore";
    static inline const std::string WatchIapVideoTime = "WatchIapVideoTime";
    static inline const std::string WatchIapVideoCount = "WatchIapVideoCount";
    static inline const std::string SaveCurrentZonePlay = "SaveCurrentZonePlay";
    static inline const std::string SaveCurrentZoneStoryPlay = "SaveCurrentZoneStoryPlay";
    // The text is shorter than the constant's name: the key is "LastLevelPlay".
    static inline const std::string SaveLastLevelPlayStoryMode = "LastLevelPlay";
    static inline const std::string FirstDialogue = "FirstDialogue";
    static inline const std::string FirstTimePlay = "FirstTimePlay";
    static inline const std::string FirstTimeReceiveDailyReward = "FirstTimeReceiveDailyReward";
    // This series starts at zone 2, whereas the FirstUnlockZone series below starts at zone 1;
    // code that builds a key from a zone number must allow for the difference.
    static inline const std::string UnlockZone2 = "UnlockZone2";
    static inline const std::string UnlockZone3 = "UnlockZone3";
    static inline const std::string UnlockZone4 = "UnlockZone4";
    static inline const std::string UnlockZone5 = "UnlockZone5";
    // Appended to the character's id: an id "Abc" gives "Abc_Pieces".
    static inline const std::string PiecesId = "_Pieces";  // suffix of a character's piece item id
    static inline const std::string FirstMerge = "FirstMerge";
    static inline const std::string Revive = "PlayerRevive";
    static inline const std::string FirstUnlockZone1 = "FirstUnlockZone1";
    static inline const std::string FirstUnlockZone2 = "FirstUnlockZone2";
    static inline const std::string FirstUnlockZone3 = "FirstUnlockZone3";
    static inline const std::string FirstUnlockZone4 = "FirstUnlockZone4";
    static inline const std::string FirstUnlockZone5 = "FirstUnlockZone5";
    static inline const std::string BuyIapSuccess = "des/txt_bought_pack_success";
    static inline const std::string UnlockAchievement = "UnlockAchievement";
    static inline const std::string UnlockLuckySpin = "UnlockLuckySpin";
    static inline const std::string UnlockModeEndless = "UnlockModeEndless";
    static inline const std::string UnlockLeaderBoard = "UnlockLeaderBoard";

    struct SceneName {
        static inline const std::string HomeScene = "Home";
        // The scene is called "SampleScene" in spite of the constant's name; changing the text
        // alone would make a load by name miss it.
        static inline const std::string BattleScene = "SampleScene";
    };

    // A product is recognised by its full id, so these must equal the ids set up in the store,
    // character for character. The id of NoAds is also the start of the id of NoAdsSale, so
    // compare whole strings.
    struct PackageIdIap {
        static inline const std::string NoAds = "com.quorvale.noads";
        static inline const std::string NoAdsSale = "com.quorvale.noads.sale";
        static inline const std::string VipPack = "com.quorvale.vippacknew";
        static inline const std::string DailyPack = "com.quorvale.dailypack";
        static inline const std::string RecommendPack = "com.quorvale.recommendpack";
        static inline const std::string CharX5 = "com.quorvale.charx5";
        static inline const std::string CharX10 = "com.quorvale.charx10";
        static inline const std::string CharX50 = "com.quorvale.charx50";
        static inline const std::string CharX200 = "com.quorvale.charx200";
        static inline const std::string GemX10 = "com.quorvale.gemx10";
        static inline const std::string GemX100 = "com.quorvale.gemx100";
        static inline const std::string GemX500 = "com.quorvale.gemx500";
        static inline const std::string GemX2000 = "com.quorvale.gemx2000";
    };

    // The struct groups the C++ names only. The strings carry no prefix of their own, so another
    // key with the same text in the same store would share its value.
    struct LuckySpinKey {
        static inline const std::string LastTimeRoll = "LastTimeRoll";
        static inline const std::string TotalLuckyRolled = "TotalLuckyRolled";
        static inline const std::string RollCountToday = "RollCountToday";
    };

    struct NoelEventKey {
        static inline const std::string LastTimeWatchFree = "LastTimeWatchFree";
        static inline const std::string WatchCountToday = "WatchCountToday";
    };

    // The enumeration must stay scoped: its enumerators have the same names as the string
    // constants above and would clash with them otherwise. A new value also needs a case in
    // GetPoolNameFromEnum, or its name comes back empty.
    enum class PoolEnum {
        POOL_COMMON = 0,
        POOL_BULLET = 1,
        POOL_VFX = 2,
        POOL_CHARACTER = 3,
        POOL_DROP_ITEM = 4,
        POOL_EFFECT = 5,
        POOL_WEAPON = 6,
    };

    // The pool name of the value; empty for a value outside the enumeration.
    static std::string GetPoolNameFromEnum(PoolEnum pool);
};

}  // namespace GRV::Scripts::Core
