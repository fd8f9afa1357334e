#pragma once
// The game's connection to the remote-configuration and analytics service.
//
// It checks that the service can run, fetches the remote values twice at start-up (the first reads
// what it activated itself, the second what the first activated), keeps the game's tuning values
// with built-in defaults that a successful fetch replaces key by key (a key the fetched set lacks
// keeps its value), offers typed getters that honour the player's A/B group, and logs analytics
// events. The service hub starts it first in its chain; the ad manager, the
// notifications and several screens read its values.
//
// Until the service is initialised every getter gives its empty value and every event is dropped.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Platform {
enum class DependencyStatus;
}

class QMXCloudManager : public Engine::Component {
public:
    // The first instance created; a later one does not replace it.
    static QMXCloudManager* Instance() { return instance_.Get(); }

    static constexpr const char* ENABLE_OFFLINE_NOTIFY = "enable_offline_notify";
    static constexpr const char* ENABLE_INTER_AD_WHEN_PASS_LEVEL = "enable_inter_ad_when_pass_level";
    static constexpr const char* STEP_SHOW_INTER_WIN = "step_show_inter_win";
    static constexpr const char* STEP_SHOW_INTER_LOSE = "step_show_inter_lose";
    static constexpr const char* TIME_SPAN_INTER_ADS = "time_span_inter_ads";
    static constexpr const char* ENABLE_SHOP_IAP = "enable_shop_iap";
    static constexpr const char* ENABLE_STORY = "enable_story";
    static constexpr const char* ENABLE_BANNER = "enable_banner";
    static constexpr const char* LEVEL_SHOW_BANNER = "level_enable_banner";
    static constexpr const char* COUNT_INTER_SHOW_PROMOTION = "count_inter_show_promotion";
    static constexpr const char* TIME_COUNTDOWN_PROMOTION = "time_countdown_promotion";
    // Per-zone keys: the zone number is appended by the reader.
    static constexpr const char* TAKE_ALL_STAT = "TAKE_ALL_STAT";
    static constexpr const char* DOUBLE_STAT = "DOUBLE_STAT";
    static constexpr const char* CAPPING_FREE_WEAPON = "CAPPING_FREE_WEAPON";
    static constexpr const char* PACING_FREE_WEAPON = "PACING_FREE_WEAPON";

    // True from the first successful fetch on (the splash loader waits for it).
    static inline bool FetchDataSuccess = false;
    static inline bool _enable_story = true;

    int indexFecth = 0;   // finished fetches
    bool inited = false;  // the service is usable

    // Tuning values; each holds its built-in default until a successful fetch replaces it.
    int _enable_offline_notify = 0;
    int _enable_inter_ad_when_pass_level = 5;
    int _step_show_inter_win = 5;
    int _step_show_inter_lose = 1;
    int _time_span_inter_ads = 45;  // seconds
    bool _enable_shop_iap = false;
    bool _enableBanner = false;
    int _levelShowBanner = 1;
    int _count_inter_show_promotion = 2;
    int _count_time_promotion = 172800;  // seconds

    int GetEnableOfflineNotify() const { return _enable_offline_notify; }
    int GetEnableInterAdWhenPassLevel() const { return _enable_inter_ad_when_pass_level; }
    int GetStepShowInterWin() const { return _step_show_inter_win; }
    int GetStepShowInterLose() const { return _step_show_inter_lose; }
    int GetTimeSpanInterAds() const { return _time_span_inter_ads; }
    bool GetEnableShopIap() const { return _enable_shop_iap; }
    static bool IsEnableStory() { return _enable_story; }
    bool EnableBanner() const { return _enableBanner; }
    int LevelEnableBanner() const { return _levelShowBanner; }
    int GetCountInterShowPromotion() const { return _count_inter_show_promotion; }
    int GetTimeCountPromotion() const { return _count_time_promotion; }

    // Starts the service: begins the dependency check and ends one frame later without waiting for
    // it; the check's answer initialises the service and starts the first fetch.
    Engine::Routine CloudInit();
    // One fetch with a cache expiry of 5 s; FetchComplete runs on the main thread when it ends.
    void FetchDataAsync();
    void FetchComplete();

    // Typed reads of the active remote values. The first three give 0, empty text or false for an
    // empty key or while the service is not initialised; GetFloatValue only tests the key.
    int GetIntValue(const std::string& key);
    std::string GetStringValue(const std::string& key);
    bool GetBooleanValue(const std::string& key);
    float GetFloatValue(const std::string& key);

    // Sends one analytics event: the name trimmed with its inner blanks turned into "_", the flat
    // list read in pairs (a last name gets an empty value), plus "first_opened_day". Dropped, not
    // queued, while the service is not initialised.
    void LogEvent(const std::string& eventName, const std::vector<std::string>& parameters);

    // The trimmed, underscored form of an event name.
    static std::string NormalizeEventName(const std::string& eventName);

protected:
    void Awake() override;

private:
    void OnDependencyChecked(Platform::DependencyStatus status);
    // Reads the tuning values from the active remote values, in their fixed order.
    void ReadFetchedValues();
    bool HasValue(const std::string& key) const;
    void ReadInt(const char* key, int& field);
    // The key itself, or its "_B" variant for a player in group B when the service knows it.
    std::string KeyForGroup(const std::string& key) const;

    static inline Engine::Ref<QMXCloudManager> instance_;
};
