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
// Every answer (dependency check, fetch completion, activation) arrives on the main thread, from a
// routine the engine steps; the stand-in starts no threads.
//
// What the service answers can be scripted by remote_config_service.json in the data folder, read
// once per start of the application (tests set the same through the Simulate functions):
//     {"dependencyStatus": "Available",
//      "fetchResults": ["Error", "Success"], "throttleSeconds": 3600, "fetchLatency": 0.25}
// dependencyStatus is one of Available, UnavailableDisabled, UnavailableMissing, UnavailableOther.
// The n-th fetch answers the n-th of fetchResults (Success, Error, Throttled, Pending), and every
// later fetch the last one; a throttled fetch is throttled for throttleSeconds from its answer.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Serialization.h"

namespace Platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How a simulated fetch ends.
enum class FetchOutcome { Success, Error, Throttled, Pending };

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
    // Makes the last fetched values active (and keeps them for the next run) on the next frame, then
    // runs done.
    static void FetchAndActivate(std::function<void()> done = {});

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
    // Every fetch from now on ends this way.
    static void SimulateFetchResult(LastFetchStatus status,
                                    FetchFailureReason reason = FetchFailureReason::Invalid,
                                    std::chrono::system_clock::time_point throttledEnd = {});
    // The next fetches end these ways in turn, the last one repeating.
    static void SimulateFetchResults(std::vector<FetchOutcome> outcomes, std::chrono::seconds throttle = {});
    static void SetFetchLatency(float realSeconds);
    // Forgets every value and simulation setting (application shutdown, tests).
    static void Reset();
};

}  // namespace Platform

ENGINE_ENUM_NAMES(Platform::DependencyStatus, "Available", "UnavailableDisabled", "UnavailableMissing",
                  "UnavailableOther");
ENGINE_ENUM_NAMES(Platform::FetchOutcome, "Success", "Error", "Throttled", "Pending");
