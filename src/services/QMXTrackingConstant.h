/*
 * Fixes the texts of event and parameter names at compile time, with no state and nothing to run.
 * The request builders take an event name and its parameter names from here and lay them out as
 * alternating names and values, which the hub then hands to analytics and attribution. Changing a
 * text therefore changes what is sent, while renaming a constant does not.
 */
#pragma once
// The names of the analytics events and parameters that screens and services send, in one table so
// a poster and a reader of the logs cannot spell one differently.
//
// The ad events follow one rule: "ad_" + "interstitial" or "reward" + "_" + the step. The "shop_{0}"
// names are formats: the pack's short name goes in place of {0}.

namespace ZentrikEngine::QMXManager {

// Static constexpr members are implicitly inline, so many sources can include this without a
// separate definition. They are plain C strings: == between two of them compares addresses, so
// make one a std::string before comparing texts.
struct QMXTrackingConstant {
    static constexpr const char* AD_INTERSTITIAL_LOAD = "ad_interstitial_load";
    static constexpr const char* AD_INTERSTITIAL_LOAD_SUCCESS = "ad_interstitial_load_success";
    static constexpr const char* AD_INTERSTITIAL_LOAD_FAILED = "ad_interstitial_load_failed";
    static constexpr const char* AD_INTERSTITIAL_SHOW = "ad_interstitial_show";
    static constexpr const char* AD_INTERSTITIAL_SHOW_SUCCESS = "ad_interstitial_show_success";
    static constexpr const char* AD_INTERSTITIAL_SHOW_FAILED = "ad_interstitial_show_failed";
    static constexpr const char* AD_INTERSTITIAL_CLOSE = "ad_interstitial_close";
    static constexpr const char* AD_REWARD_LOAD = "ad_reward_load";  // defined, never sent
    static constexpr const char* AD_REWARD_LOAD_SUCCESS = "ad_reward_load_success";
    static constexpr const char* AD_REWARD_LOAD_FAILED = "ad_reward_load_failed";
    static constexpr const char* AD_REWARD_SHOW = "ad_reward_show";
    static constexpr const char* AD_REWARD_SHOW_SUCCESS = "ad_reward_show_success";
    static constexpr const char* AD_REWARD_SHOW_FAILED = "ad_reward_show_failed";
    static constexpr const char* AD_REWARD_CLOSE = "ad_reward_close";

    static constexpr const char* DAILY_REWARD_CLICK = "daily_reward_click";
    // The Key ending does not tell events from parameters: this one is an event, and
    // DailyRewardClaimKey is the parameter carrying its day, so day 3 goes out as Daily with day =
    // 3.
    static constexpr const char* DailyRewardKey = "Daily";
    static constexpr const char* DailyRewardClaimKey = "day";
    static constexpr const char* LuckySpinKey = "LuckySpin";
    static constexpr const char* LuckySpinTimeKey = "time";
    static constexpr const char* SHOP_CLICK = "shop_click";
    // ShopBuy sends the filled-in text as a value under the shop_buy event, not as an event name:
    // the short name gem gives shop_gem.
    static constexpr const char* SHOP_XXX = "shop_{0}";
    static constexpr const char* SHOP_XXX_SUCCESS = "shop_{0}_success";  // never sent
    static constexpr const char* IapPackageSuccess = "Iap_package_success";
    static constexpr const char* SHOP_XXX_FAILED = "shop_{0}_failed";
    static constexpr const char* LUCKY_SPIN_CLICK = "lucky_spin_click";
    static constexpr const char* PowerUpTalentKey = "PowerUpTalent";
    static constexpr const char* TalentKey = "talent";
    static constexpr const char* TalentRankKey = "talent_rank";
    static constexpr const char* AchievementDoneKey = "AchievementDone";
    static constexpr const char* AchievementClaimKey = "AchievementClaim";
    static constexpr const char* AchievementKey = "achievement";
    static constexpr const char* RevivalKey = "Revival";
    // Shared by the RunDay, Revival and ModeStart requests, so a change here reaches several
    // events at once.
    static constexpr const char* ChapterKey = "chapter";
    static constexpr const char* LevelKey = "level";
    static constexpr const char* CharacterKey = "character";
    static constexpr const char* StartLevel = "Start";
    static constexpr const char* WinKey = "Win";
    static constexpr const char* LoseKey = "Lose";
    static constexpr const char* PowerUpWeapon = "PowerUpWeapon";
    static constexpr const char* WeaponKey = "weapon";
    static constexpr const char* ItemKey = "item";
    static constexpr const char* UnlockCharKey = "UnlockChar";
    static constexpr const char* UpgradeCharKey = "UpgradeChar";
    static constexpr const char* SkipRewardAds = "ad_reward_skip";
};

}  // namespace ZentrikEngine::QMXManager
