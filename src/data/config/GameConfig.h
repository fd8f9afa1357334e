#pragma once
// The game's global tuning asset: inventory size, prices, the revive countdown, the daily-reward
// cooldown, the run's experience table, rank weights of shop and level-up cards, stat caps, rank
// icons, the players-passed numbers of the end-of-run screen, the lucky wheel and the home-feature
// unlock rules. Everything here is authored data; the class carries only the defaults of its fields,
// and every rule that reads them lives with its reader. Nothing writes it at run time.

#include <optional>
#include <string>
#include <vector>

#include "data/config/MaxStatConfig.h"
#include "data/items/CharacterItem.h"
#include "data/items/ItemIcon.h"
#include "data/items/ItemWithQuantity.h"
#include "engine/Math.h"
#include "framework/core/GlobalConfig.h"
#include "framework/util/LocalizeString.h"

namespace GRV::Scripts::Core {

// One row of the run's experience table: the total experience at which run level `level` is reached.
struct LevelCharacterConfig {
    int level = 0;
    double exp = 0;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("exp", exp);
    }
};

// Relative weights of the ranks (index = rank) on one day.
struct RateEachLevelConfig {
    int level = 0;
    std::vector<float> weightRank;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("weightRank", weightRank);
    }
};

struct RateEachLevelConfigByZone {
    int zoneId = 0;
    std::vector<RateEachLevelConfig> rateEachLevelConfigs;

    template <class V>
    void Fields(V& v) {
        v("zoneId", zoneId);
        v("rateEachLevelConfigs", rateEachLevelConfigs);
    }
};

struct RankConfigWithIcon {
    std::string rankName;
    std::optional<Quorvale::Scripts::SoScript::ItemIcon> iconRank;

    template <class V>
    void Fields(V& v) {
        v("rankName", rankName);
        v("iconRank", iconRank);
    }
};

// The range of the made-up players-passed number for one day: x inclusive, y exclusive.
struct ConfigFakePlayerZoneInfo {
    int level = 0;
    Engine::Vector2 rangRandom{200, 500};

    // The entry's label in the editor's list.
    std::string LabelLevel() const;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("rangRandom", rangRandom);
    }
};

struct ConfigFakePlayerPassEndGame {
    int zoneId = 0;
    std::vector<ConfigFakePlayerZoneInfo> configZone;

    std::string LabelZoneConfig() const;

    template <class V>
    void Fields(V& v) {
        v("zoneId", zoneId);
        v("configZone", configZone);
    }
};

enum class FeatureUnlock { Achievement = 0, LuckySpin = 1, ModeEndless = 2, LeaderBoard = 3 };

// When a home feature unlocks: x = the 0-based zone, y = the day.
struct UnlockFeatureConfig {
    // A whole-number pair; authored as {"x": 0, "y": 5}.
    struct Vector2Int {
        int x = 0;
        int y = 0;

        template <class V>
        void Fields(V& v) {
            v("x", x);
            v("y", y);
        }
    };

    FeatureUnlock featureId = FeatureUnlock::Achievement;
    Vector2Int ruleUnlock;

    template <class V>
    void Fields(V& v) {
        v("featureId", featureId);
        v("ruleUnlock", ruleUnlock);
    }
};

// The lucky wheel. A day allows rollFreeInDay + rollWatchInDay spins; the milestone character is
// granted once the lifetime spins reach countRollToClaim.
struct SpinSetting {
    // One slice of the wheel.
    struct SpinItem {
        std::optional<Quorvale::Scripts::SoScript::ItemIcon> Icon;
        LocalizeString outString;
        LocalizeString insideString;
        bool empty = false;            // grants nothing
        bool characterPieces = false;  // grants pieces of a character
        ItemWithQuantity reward;
        int quantityPiece = 5;
        float weight = 1;  // the slice's chance weight

        template <class V>
        void Fields(V& v) {
            v("Icon", Icon);
            v("outString", outString);
            v("insideString", insideString);
            v("empty", empty);
            v("characterPieces", characterPieces);
            v("reward", reward);
            v("quantityPiece", quantityPiece);
            v("weight", weight);
        }
    };

    std::vector<SpinItem> slices;  // in wheel order
    int rollFreeInDay = 5;
    int rollWatchInDay = 5;
    Engine::AssetRef<CharacterItem> characterMainReward;
    int countRollToClaim = 100;

    template <class V>
    void Fields(V& v) {
        v("slices", slices);
        v("rollFreeInDay", rollFreeInDay);
        v("rollWatchInDay", rollWatchInDay);
        v("characterMainReward", characterMainReward);
        v("countRollToClaim", countRollToClaim);
    }
};

class GameConfig : public ZentrikEngine::Core::GlobalConfig<GameConfig> {
    ENGINE_SERIALIZABLE(GameConfig)
public:
    int maxSlotItemInventory = 12;
    float priceIncreaseBindLevel = 50;
    float priceIncreaseEachRoll = 25;
    float reviveTime = 5;                       // seconds
    int dailyTimeCountDownClaimReward = 86400;  // seconds
    float WeaponDropRate = 0.66f;
    std::vector<LevelCharacterConfig> levelConfig;  // ascending
    std::vector<RateEachLevelConfigByZone> rateDropWeaponRank;
    std::vector<int> rateIncreaseSameWeaponInventory{3, 2, 1};
    std::vector<RateEachLevelConfigByZone> rateDropItemRank;
    std::vector<RateEachLevelConfigByZone> rateUpStatLevelConfig;
    std::vector<MaxStatConfig> maxStatConfig;
    std::vector<RankConfigWithIcon> rankIcon;  // indexed by rank
    std::vector<ConfigFakePlayerPassEndGame> listConfig;
    int weaponStarMaxConfig = 0;
    std::vector<RateEachLevelConfig> rateDropWeaponRankEndLess;
    std::vector<RateEachLevelConfig> rateDropItemRankEndlessMode;
    SpinSetting spinSetting;
    std::vector<UnlockFeatureConfig> listUnlockFeature;

    template <class V>
    void Fields(V& v) {
        v("maxSlotItemInventory", maxSlotItemInventory);
        v("priceIncreaseBindLevel", priceIncreaseBindLevel);
        v("priceIncreaseEachRoll", priceIncreaseEachRoll);
        v("reviveTime", reviveTime);
        v("dailyTimeCountDownClaimReward", dailyTimeCountDownClaimReward);
        v("WeaponDropRate", WeaponDropRate);
        v("levelConfig", levelConfig);
        v("rateDropWeaponRank", rateDropWeaponRank);
        v("rateIncreaseSameWeaponInventory", rateIncreaseSameWeaponInventory);
        v("rateDropItemRank", rateDropItemRank);
        v("rateUpStatLevelConfig", rateUpStatLevelConfig);
        v("maxStatConfig", maxStatConfig);
        v("rankIcon", rankIcon);
        v("listConfig", listConfig);
        v("weaponStarMaxConfig", weaponStarMaxConfig);
        v("rateDropWeaponRankEndLess", rateDropWeaponRankEndLess);
        v("rateDropItemRankEndlessMode", rateDropItemRankEndlessMode);
        v("spinSetting", spinSetting);
        v("listUnlockFeature", listUnlockFeature);
    }
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::FeatureUnlock, "Achievement", "LuckySpin", "ModeEndless",
                  "LeaderBoard");
