#pragma once
// Local stand-in for the remote-configuration and analytics service.
//
// Remote values are read from assets/remote_config.json, overlaid by remote_config.json in the data
// folder when that file exists: one flat JSON object of key -> text, number or true/false. A fetch
// reads them after a simulated latency of real time and keeps them as "fetched"; FetchAndActivate
// makes the fetched values the active ones, which is what the getters read. Active values are kept
// in remote_config_active.json in the data folder, as a device keeps them between runs.
//
// Analytics events are appended as JSON lines to analytics.jsonl in the data folder and also written
// to the trace as "analytics". Nothing leaves the machine.
//
// Every answer (dependency check, fetch completion) arrives on the main thread, from a routine the
// engine steps; the stand-in starts no threads.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
};

const char* DependencyStatusName(DependencyStatus status);

class RemoteConfigService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Checks that the service can run; done gets the status one frame later.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

    // Reads the remote values unless the previous successful fetch is younger than cacheExpiry
    // seconds; done runs when the fetch has ended (after the simulated latency), whatever its status.
    static void FetchAsync(double cacheExpirySeconds, std::function<void()> done);
    static RemoteConfigInfo Info();
    // Makes the last fetched values active (and keeps them for the next run); immediate here.
    static void FetchAndActivate();

    // The keys of the active values, and each value as text or as a boolean (absent: none).
    static std::vector<std::string> Keys();
    static std::optional<std::string> GetString(const std::string& key);
    static bool GetBoolean(const std::string& key);

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetSessionTimeoutDuration(std::chrono::seconds timeout);
    // Sends one analytics event; dropped while collection is off.
    static void LogEvent(const std::string& name, const Parameters& parameters);

    // What the simulation answers, for tests and for trying the game's failure paths.
    static void SimulateDependencyStatus(DependencyStatus status);
    static void SimulateFetchResult(LastFetchStatus status,
                                    FetchFailureReason reason = FetchFailureReason::Invalid,
                                    std::chrono::system_clock::time_point throttledEnd = {});
    static void SetFetchLatency(float realSeconds);
    // Forgets every value and simulation setting (application shutdown, tests).
    static void Reset();
};

}  // namespace Platform
