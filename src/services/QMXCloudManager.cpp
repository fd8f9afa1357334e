#include "services/QMXCloudManager.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "platform/RemoteConfigService.h"
#include "services/QMXAdsManager.h"

using Platform::RemoteConfigService;

namespace {

constexpr double FetchCacheExpirySeconds = 5;
constexpr std::chrono::minutes AnalyticsSessionTimeout{30};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole decimal number in 32 bits, optionally signed and surrounded by blanks; none otherwise
// (a fraction such as "2.5" is not a whole number and reads as none).
std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string TimeText(std::chrono::system_clock::time_point t) {
    std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%d/%m/%Y %H:%M:%S");
    return out.str();
}

// The day of the player's first run. The app data manager holds it once it has started; before
// that (or without one) it is the text that manager saved on the first start.
std::string FirstOpenDay() {
    if (auto* gameManager = GRV::Scripts::Core::GameManager::InstanceRaw()) return gameManager->firstOpenDay;
    return Engine::SaveStore::Load("first_opened_day", "");
}

}  // namespace

void QMXCloudManager::Awake() {
    if (instance_) return;
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

Engine::Routine QMXCloudManager::CloudInit() {
    Engine::Log::Info("QMX Manager CloudInit 1");
    Engine::Ref<QMXCloudManager> self(this);
    // The check answers on the main thread a frame later; the real service's continuation runs on a
    // worker thread, and this routine does not wait for it in either case.
    RemoteConfigService::CheckAndFixDependenciesAsync([self](Platform::DependencyStatus status) {
        if (self) self->OnDependencyChecked(status);
    });
    co_await Engine::NextFrame();
}

void QMXCloudManager::OnDependencyChecked(Platform::DependencyStatus status) {
    Engine::Log::Info("QMX Manager CloudInit 2");
    if (status != Platform::DependencyStatus::Available) {
        inited = false;
        Engine::Log::Error("QMX Could not resolve all remote configuration dependencies: ",
                           Platform::DependencyStatusName(status));
        return;
    }
    Engine::Log::Info("QMX Manager CloudInit 3");
    FetchDataAsync();
    RemoteConfigService::SetAnalyticsCollectionEnabled(true);
    RemoteConfigService::SetSessionTimeoutDuration(AnalyticsSessionTimeout);
    inited = true;
}

void QMXCloudManager::FetchDataAsync() {
    Engine::Log::Info("QMX Manager CloudInit 4");
    Engine::Ref<QMXCloudManager> self(this);
    RemoteConfigService::FetchAsync(FetchCacheExpirySeconds, [self] {
        if (self) self->FetchComplete();
    });
}

void QMXCloudManager::FetchComplete() {
    Platform::RemoteConfigInfo info = RemoteConfigService::Info();
    switch (info.lastFetchStatus) {
        case Platform::LastFetchStatus::Success:
            if (!FetchDataSuccess) {
                // Before the first successful fetch a fresh install has nothing active: that fetch's
                // values are read once its own activation has completed, so the first run already
                // plays on them.
                Engine::Ref<QMXCloudManager> self(this);
                RemoteConfigService::FetchAndActivate([self] {
                    if (!self) return;
                    self->ReadFetchedValues();
                    FetchDataSuccess = true;
                });
            } else {
                // Later fetches read what the earlier activation made active and activate their own
                // values for the next reader, without waiting.
                ReadFetchedValues();
                FetchDataSuccess = true;
                RemoteConfigService::FetchAndActivate();
            }
            break;
        case Platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == Platform::FetchFailureReason::Throttled)
                Engine::Log::Info("Fetch throttled until ", TimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == Platform::FetchFailureReason::Error)
                Engine::Log::Info("Fetch failed for unknown reason");
            break;
        case Platform::LastFetchStatus::Pending:
            Engine::Log::Info("Latest Fetch call still pending.");
            break;
        default:
            // Reported, never thrown: this runs inside the service's callback.
            Engine::Log::Error("QMX Exception FetchComplete: LastFetchStatus out of range (",
                               static_cast<int>(info.lastFetchStatus), ")");
            return;
    }
    int finishedBefore = indexFecth++;
    if (finishedBefore == 0) FetchDataAsync();
}

bool QMXCloudManager::HasValue(const std::string& key) const {
    return inited && RemoteConfigService::GetString(KeyForGroup(key)).has_value();
}

void QMXCloudManager::ReadInt(const char* key, int& field) {
    if (HasValue(key)) field = GetIntValue(key);
}

void QMXCloudManager::ReadFetchedValues() {
    // A key the fetched set lacks keeps the value it had: an incomplete set must not turn the story
    // off or zero the interstitial rules.
    ReadInt(COUNT_INTER_SHOW_PROMOTION, _count_inter_show_promotion);
    ReadInt(TIME_COUNTDOWN_PROMOTION, _count_time_promotion);
    ReadInt(ENABLE_OFFLINE_NOTIFY, _enable_offline_notify);
    ReadInt(ENABLE_INTER_AD_WHEN_PASS_LEVEL, _enable_inter_ad_when_pass_level);
    ReadInt(STEP_SHOW_INTER_WIN, _step_show_inter_win);
    ReadInt(STEP_SHOW_INTER_LOSE, _step_show_inter_lose);
    ReadInt(TIME_SPAN_INTER_ADS, _time_span_inter_ads);
    if (HasValue(ENABLE_SHOP_IAP)) _enable_shop_iap = GetIntValue(ENABLE_SHOP_IAP) > 0;
    if (auto* variables = GRV::Scripts::Core::VariablesAndEventsRegister::Instance())
        if (variables->showIapButton) variables->showIapButton->SetValue(_enable_shop_iap);
    if (HasValue(ENABLE_STORY)) _enable_story = GetIntValue(ENABLE_STORY) > 0;
    if (HasValue(ENABLE_BANNER)) _enableBanner = GetStringValue(ENABLE_BANNER) == "true";
    ReadInt(LEVEL_SHOW_BANNER, _levelShowBanner);
    Engine::Log::Info("_enableBanner: ", _enableBanner ? "True" : "False");
    Engine::Log::Info("_levelShowBanner: ", _levelShowBanner);
}

std::string QMXCloudManager::KeyForGroup(const std::string& key) const {
    if (QMXAdsManager::isBTesting) {
        std::string groupKey = key + "_B";
        std::vector<std::string> keys = RemoteConfigService::Keys();
        if (std::find(keys.begin(), keys.end(), groupKey) != keys.end()) return groupKey;
    }
    return key;
}

int QMXCloudManager::GetIntValue(const std::string& key) {
    if (key.empty() || !inited) return 0;
    try {
        auto text = RemoteConfigService::GetString(KeyForGroup(key));
        if (!text) return 0;
        return ParseInt(*text).value_or(0);
    } catch (const std::exception& e) {
        Engine::Log::Error("QMX Exception GetIntValue ", e.what());
        return 0;
    }
}

std::string QMXCloudManager::GetStringValue(const std::string& key) {
    if (key.empty() || !inited) return {};
    return RemoteConfigService::GetString(KeyForGroup(key)).value_or("");
}

bool QMXCloudManager::GetBooleanValue(const std::string& key) {
    if (key.empty() || !inited) return false;
    return RemoteConfigService::GetBoolean(KeyForGroup(key));
}

float QMXCloudManager::GetFloatValue(const std::string& key) {
    if (key.empty()) return 0;
    try {
        auto text = RemoteConfigService::GetString(key);
        if (!text) return 0;
        return ParseFloat(*text).value_or(0.0f);
    } catch (const std::exception& e) {
        Engine::Log::Error("QMX Exception GetFloatValue", e.what());
        return 0;
    }
}

std::string QMXCloudManager::NormalizeEventName(const std::string& eventName) {
    std::string name(Trimmed(eventName));
    std::replace_if(name.begin(), name.end(), IsBlank, '_');  // every inner blank, not only spaces
    return name;
}

void QMXCloudManager::LogEvent(const std::string& eventName, const std::vector<std::string>& parameters) {
    std::string name = NormalizeEventName(eventName);
    Engine::Log::Info(name);
    if (!inited) return;
    Engine::Log::Info("Log event start: ", name);
    RemoteConfigService::Parameters params;
    for (size_t i = 0; i < parameters.size(); i += 2)
        params.emplace_back(parameters[i], i + 1 < parameters.size() ? parameters[i + 1] : std::string());
    params.emplace_back("first_opened_day", FirstOpenDay());
    RemoteConfigService::LogEvent(name, params);
    std::ostringstream shown;
    for (size_t i = 0; i < params.size(); ++i)
        shown << (i ? ", " : "") << params[i].first << '=' << params[i].second;
    Engine::Log::Info("Log event success : ", name, " + params:", shown.str());
}
