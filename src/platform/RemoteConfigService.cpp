/*
 * Answers configuration and analytics calls from one process-wide State and a few files. A fetch
 * waits out the simulated latency, draws its answer and, on success, may refill the fetched map;
 * FetchAndActivate copies that map over the active one a frame later and saves it. It starts no
 * fetch itself, so a caller who wants new values waits for the fetch callback first. The getters
 * see only the active map, which is read from its file on first use. Reset puts State back to its
 * defaults, after which the script and the active file are read again when next needed.
 */
#include "platform/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Serialization.h"
#include "engine/Trace.h"
#include "platform/RemoteConfigValues.h"

namespace Platform {

ENGINE_REGISTER_TYPE(RemoteConfigValues);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the service is scripted to answer (remote_config_service.json in the data folder).
struct RemoteConfigScript {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    std::vector<FetchOutcome> fetchResults;  // empty: every fetch succeeds
    int throttleSeconds = 3600;
    float fetchLatency = 0.25f;

    template <class V>
    void Fields(V& v) {
        v("dependencyStatus", dependencyStatus);
        v("fetchResults", fetchResults);
        v("throttleSeconds", throttleSeconds);
        v("fetchLatency", fetchLatency);
    }
};

// A default-constructed answer means success; NextAnswer relies on this wherever it returns empty
// braces.
struct FetchAnswer {
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEnd{};
};

// Reset assigns a fresh State over the old one, so a new member is reset correctly as long as its
// default is given here.
struct State {
    bool scriptRead = false;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Set by SimulateFetchResult: every fetch answers this. Otherwise the script's outcomes in turn.
    std::optional<FetchAnswer> fixedAnswer;
    std::vector<FetchOutcome> outcomes;
    size_t fetchesAnswered = 0;
    std::chrono::seconds throttle{3600};
    float fetchLatency = 0.25f;

    RemoteConfigInfo info;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool activeRead = false;  // the values activated in an earlier run, read on first use
    // Kept on the steady clock, so a change of the system time does not alter the age of the
    // cache.
    std::optional<Clock::time_point> lastSuccessfulFetch;

    bool collectionEnabled = false;
    std::chrono::seconds sessionTimeout{1800};
    bool analyticsFileProblemReported = false;
};

fs::path ScriptPath() {
    return Engine::Application::dataDir() / "remote_config_service.json";
}

// The data folder's script, once per start of the application; a file that cannot be read is
// reported and the service answers as it does without one.
void ReadScript(State& s) {
    // Marked before any early return, so a missing or broken script is not looked at again until
    // Reset clears the flag.
    s.scriptRead = true;
    std::error_code ec;
    if (!fs::exists(ScriptPath(), ec)) return;
    std::ifstream in(ScriptPath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions switched off, a syntax error yields a discarded value, which the next test
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Engine::DataIssues::Report(
            {ScriptPath().string(), 0, "", "not a JSON object; the service answers as without it"});
        return;
    }
    RemoteConfigScript script;
    if (!Engine::ReadRecord(j, script, ScriptPath().string()))
        Engine::Log::Warning(ScriptPath().string(), ": the fields above keep their defaults");
    s.dependencyStatus = script.dependencyStatus;
    s.outcomes = std::move(script.fetchResults);
    // Negative settings are raised to zero: a throttleSeconds of -5 makes a throttled fetch end
    // its throttling at the moment of the answer.
    s.throttle = std::chrono::seconds(std::max(0, script.throttleSeconds));
    s.fetchLatency = std::max(0.0f, script.fetchLatency);
}

// Gives the state without reading the script or adding the quit listener. Reset uses it for that
// reason; other code goes through S.
State& Raw() {
    static State state;
    return state;
}

// The comma expression initialises a static, so the listener is added on the first call only. The
// script is read here too, before the caller sees the state, so values set through the Simulate
// functions are not overwritten by it later.
State& S() {
    State& state = Raw();
    // Each boot of the application starts the service afresh (tests boot many times per process).
    static const bool hooked =
        (Engine::Application::onQuit().AddListener([] { RemoteConfigService::Reset(); }), true);
    (void)hooked;
    if (!state.scriptRead) ReadScript(state);
    return state;
}

const char* FetchStatusName(const FetchAnswer& answer) {
    if (answer.status == LastFetchStatus::Pending) return "pending";
    if (answer.status == LastFetchStatus::Success) return "success";
    return answer.reason == FetchFailureReason::Throttled ? "throttled" : "failed";
}

// How the next fetch ends.
FetchAnswer NextAnswer(State& s) {
    // A fixed answer does not advance the count, so the scripted sequence stays where it was.
    if (s.fixedAnswer) return *s.fixedAnswer;
    if (s.outcomes.empty()) return {};
    // With Error and Success scripted, the first fetch takes index 0, the second index 1, and the
    // third min(2, 1) = 1, so Success repeats. The empty case has to be handled above, because
    // size() - 1 would wrap around at zero.
    FetchOutcome outcome = s.outcomes[std::min(s.fetchesAnswered, s.outcomes.size() - 1)];
    ++s.fetchesAnswered;
    switch (outcome) {
        case FetchOutcome::Success:
            return {};
        case FetchOutcome::Error:
            return {LastFetchStatus::Failure, FetchFailureReason::Error, {}};
        case FetchOutcome::Throttled:
            return {LastFetchStatus::Failure, FetchFailureReason::Throttled,
                    std::chrono::system_clock::now() + s.throttle};
        case FetchOutcome::Pending:
            return {LastFetchStatus::Pending, FetchFailureReason::Invalid, {}};
    }
    return {};
}

// The callback is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle by the time the wait ends.
Engine::Routine AfterNextFrame(std::function<void()> fn) {
    co_await Engine::NextFrame();
    fn();
}

Engine::Routine AfterRealSeconds(float seconds, std::function<void()> fn) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    fn();
}

// The shipped values, then the data folder's overrides. A file that cannot be read is reported and
// skipped: the other source still counts.
std::map<std::string, std::string> ReadRemoteValues() {
    std::map<std::string, std::string> values;
    if (Engine::Assets::Exists("remote_config")) {
        // A failed load leaves the map empty, and the overrides below still apply.
        if (auto* shipped = Engine::Assets::Load<RemoteConfigValues>("remote_config"))
            values = shipped->values;
    } else {
        Engine::Log::Warning("remote configuration: no remote_config.json under ",
                             Engine::Assets::Root().string(), "; the service has no values");
    }

    fs::path overridePath = Engine::Application::dataDir() / "remote_config.json";
    std::error_code ec;
    if (!fs::exists(overridePath, ec)) return values;
    std::ifstream in(overridePath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Engine::DataIssues::Report(
            {overridePath.string(), 0, "", "not a JSON object; the overrides are ignored"});
        return values;
    }
    RemoteConfigValues overrides;
    if (!Engine::ReadRecord(j, overrides, overridePath.string())) {
        // Only a warning: whatever was read into the record is still merged below.
        Engine::Log::Warning(overridePath.string(), ": the values above were ignored");
    }
    // Overrides replace or add single keys but cannot remove one. Shipped a=1, b=2 with an
    // override of b=3 gives a=1, b=3.
    for (auto& [key, value] : overrides.values) values[key] = value;
    return values;
}

fs::path ActivePath() {
    return Engine::Application::dataDir() / "remote_config_active.json";
}

// Values activated by an earlier run of the application, as the device keeps them.
std::map<std::string, std::string>& Active() {
    State& s = S();
    if (s.activeRead) return s.active;
    // Set before the reading, so an unreadable file leaves the map empty and is reported once, not
    // at each getter call.
    s.activeRead = true;
    std::error_code ec;
    if (!fs::exists(ActivePath(), ec)) return s.active;
    std::ifstream in(ActivePath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    RemoteConfigValues kept;
    if (j.is_discarded() || !Engine::ReadRecord(j, kept, ActivePath().string())) {
        Engine::Log::Warning(ActivePath().string(), ": unreadable, so no remote values are active yet");
        return s.active;
    }
    s.active = std::move(kept.values);
    return s.active;
}

// Writes a temporary file and then renames it over the real one, so a failed write leaves the
// previously kept values in place.
void KeepActive() {
    RemoteConfigValues kept;
    kept.values = S().active;
    fs::path path = ActivePath();
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename a file that is still open.
        std::ofstream out(temporary, std::ios::trunc);
        out << Engine::WriteRecord(kept).dump(2) << '\n';
        // Output is buffered, so a full disk may show only when it is flushed; checking here keeps
        // an incomplete file from replacing the good one.
        if (!out.flush()) {
            Engine::Log::Warning("remote configuration: cannot write ", temporary.string());
            return;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) Engine::Log::Warning("remote configuration: cannot replace ", path.string(), ": ", ec.message());
}

void AppendAnalyticsLine(const nlohmann::json& line) {
    fs::path path = Engine::Application::dataDir() / "analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n';
    // The stream is in a failed state after either a failed open or a failed write, so one test
    // covers both. The flag limits the warning to one until Reset.
    if (!out && !S().analyticsFileProblemReported) {
        S().analyticsFileProblemReported = true;
        Engine::Log::Warning("analytics: cannot append to ", path.string(), "; events go to the trace only");
    }
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

void RemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The status is taken at the time of the call, so changing the simulated status before the
    // next frame does not affect a check already under way.
    DependencyStatus status = S().dependencyStatus;
    Engine::Routines::Start(AfterNextFrame([done = std::move(done), status] {
        if (done) done(status);
    }));
}

void RemoteConfigService::FetchAsync(double cacheExpirySeconds, std::function<void()> done) {
    State& s = S();
    // Set at once, so Info reports Pending during the latency.
    s.info.lastFetchStatus = LastFetchStatus::Pending;
    Engine::Routines::Start(AfterRealSeconds(s.fetchLatency, [cacheExpirySeconds, done = std::move(done)] {
        // Looked up again after the wait: if Reset ran meanwhile, this reads the script anew
        // before the answer is drawn.
        State& st = S();
        FetchAnswer answer = NextAnswer(st);
        st.info.lastFetchStatus = answer.status;
        st.info.lastFetchFailureReason = answer.reason;
        st.info.throttledEndTime = answer.throttledEnd;
        Engine::Trace::Event("remote_config", {{"action", "fetched"}, {"status", FetchStatusName(answer)}});
        if (answer.status == LastFetchStatus::Success) {
            auto now = Clock::now();
            // A recent success is reported as a success without reading the files. With an expiry
            // of 3600 and a last read 100 seconds ago the fetched map stays as it is; with an
            // expiry of 0 the comparison fails and the files are read each time. The time is
            // renewed only by a real read, so cached answers do not prolong the cache.
            bool cached =
                st.lastSuccessfulFetch &&
                std::chrono::duration<double>(now - *st.lastSuccessfulFetch).count() < cacheExpirySeconds;
            if (!cached) {
                st.fetched = ReadRemoteValues();
                st.lastSuccessfulFetch = now;
            }
        }
        // Runs last, so the callback can already rely on Info and the fetched values.
        if (done) done();
    }));
}

RemoteConfigInfo RemoteConfigService::Info() {
    return S().info;
}

void RemoteConfigService::FetchAndActivate(std::function<void()> done) {
    Engine::Routines::Start(AfterNextFrame([done = std::move(done)] {
        // The whole map is replaced, not merged, so keys absent from the fetched values disappear.
        // Going through Active also marks the kept file as read; otherwise the first getter would
        // load the old file over the new values.
        Active() = S().fetched;
        KeepActive();
        if (done) done();
    }));
}

std::vector<std::string> RemoteConfigService::Keys() {
    std::vector<std::string> keys;
    for (auto& [key, value] : Active()) keys.push_back(key);
    return keys;
}

std::optional<std::string> RemoteConfigService::GetString(const std::string& key) {
    auto& active = Active();
    auto it = active.find(key);
    if (it == active.end()) return std::nullopt;
    return it->second;
}

bool RemoteConfigService::GetBoolean(const std::string& key) {
    auto value = GetString(key);
    if (!value) return false;
    std::string v = *value;
    // The cast to unsigned char matters because tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII text.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // "TRUE" and "Yes" count as true after lowering. Other text, including "2" or " 1" with a
    // space, is false, just like an absent key, so a caller who must tell these apart uses
    // GetString.
    return v == "1" || v == "true" || v == "t" || v == "yes" || v == "y" || v == "on";
}

void RemoteConfigService::SetAnalyticsCollectionEnabled(bool enabled) {
    S().collectionEnabled = enabled;
}
void RemoteConfigService::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    S().sessionTimeout = timeout;
}

void RemoteConfigService::LogEvent(const std::string& name, const Parameters& parameters) {
    if (!S().collectionEnabled) return;
    // Starting from an object makes an empty parameter list come out as {} and not null. When a
    // parameter name occurs twice, the later value wins.
    nlohmann::json params = nlohmann::json::object();
    for (auto& [key, value] : parameters) params[key] = value;
    AppendAnalyticsLine({{"event", name}, {"params", params}});
    Engine::Trace::Event("analytics", {{"name", name}, {"params", params}});
}

void RemoteConfigService::SimulateDependencyStatus(DependencyStatus status) {
    S().dependencyStatus = status;
}

void RemoteConfigService::SimulateFetchResult(LastFetchStatus status, FetchFailureReason reason,
                                              std::chrono::system_clock::time_point throttledEnd) {
    // Stays in force until SimulateFetchResults or Reset clears it.
    S().fixedAnswer = FetchAnswer{status, reason, throttledEnd};
}

void RemoteConfigService::SimulateFetchResults(std::vector<FetchOutcome> outcomes,
                                               std::chrono::seconds throttle) {
    State& s = S();
    // NextAnswer prefers a fixed answer, so it must go or the new sequence would never be used.
    // The count restarts as well, so the next fetch takes the first outcome; an empty list makes
    // fetches succeed.
    s.fixedAnswer.reset();
    s.outcomes = std::move(outcomes);
    s.fetchesAnswered = 0;
    s.throttle = throttle;
}

void RemoteConfigService::SetFetchLatency(float realSeconds) {
    S().fetchLatency = std::max(0.0f, realSeconds);
}

void RemoteConfigService::Reset() {
    // Routines already waiting are not cancelled here and will find the fresh state when they
    // resume. The files in the data folder stay, so values kept there become active again on the
    // next read.
    Raw() = State{};
}

}  // namespace Platform
