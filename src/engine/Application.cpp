/*
 * Boots the engine from its options, runs the frame loop and takes it down again. Run calls Boot,
 * then for each frame takes a delta from the front end (or 1/60 s), steps the input script, runs
 * Runtime::Frame and presents. The loop ends on a quit request, a closed window or the frame
 * limit; the screenshot, the final pause and Shutdown follow in that order. Options, script and
 * quit flag are file-level state that Boot sets afresh.
 */
#include "engine/Application.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Asset.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Trace.h"

namespace Engine {

CallbackList<>& Application::onQuit() {
    static CallbackList<> list;
    return list;
}

CallbackList<bool>& Application::onApplicationPause() {
    static CallbackList<bool> list;
    return list;
}

// paused_ changes before the listeners run, so isPaused() already agrees with the value they
// receive. Shutdown clears the flag directly, without telling them.
void Application::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Trace::Event("application", {{"action", paused ? "paused" : "resumed"}});
    onApplicationPause().Invoke(paused);
}

namespace {

// Front ends register themselves from static initialisers of other files, which may run before
// this file's: what they set lives in function-local statics, made on first use.
struct Registrations {
    std::string defaultFirstScene;
    std::function<std::unique_ptr<FrontEnd>(const AppOptions&, std::string&)> windowFactory;
    std::function<bool(const std::string&, std::string&)> screenshotHandler;
};
Registrations& Registered() {
    static Registrations r;
    return r;
}

AppOptions opts;
std::filesystem::path dataFolder;
std::optional<InputScript> script;
bool quitRequested = false;

// An environment variable that is set but empty counts as unset; without either one the data goes
// under the current folder.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quorvale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quorvale";
    return std::filesystem::current_path() / "quorvale-data";
}

// A clock for windowed runs without a window front end: wall time, paced to the target rate.
class WallClock : public FrontEnd {
public:
    bool PollEvents() override { return true; }
    float FrameDelta() override {
        auto now = std::chrono::steady_clock::now();
        float d = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        // After a stall of 2 s the game advances by 0.1 s only, not by one huge step.
        return std::min(d, 0.1f);
    }
    void Present() override {
        // The sleep is measured from last_, taken in FrameDelta, so the frame's own work counts:
        // at 60 fps, 5 ms of work leaves about 11.7 ms to sleep. When the time has already passed,
        // sleep_until returns at once. The max keeps a rate of 0 from dividing by zero.
        auto frame = std::chrono::duration<double>(1.0 / std::max(1, Application::targetFrameRate()));
        std::this_thread::sleep_until(last_ +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Walks the trees with its own stack instead of recursion, counting each object as it is popped.
uint64_t CountObjects() {
    uint64_t n = 0;
    std::vector<GameObject*> stack = SceneManager::AllRootObjects();
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
    }
    return n;
}

}  // namespace

const AppOptions& Application::options() {
    return opts;
}
const std::filesystem::path& Application::dataDir() {
    return dataFolder;
}
// Only raises a flag: the current frame still runs to its end, and the loop in Run stops before
// the next.
void Application::Quit() {
    quitRequested = true;
}
void Application::SetDefaultFirstScene(std::string name) {
    Registered().defaultFirstScene = std::move(name);
}
void Application::SetWindowFactory(
    std::function<std::unique_ptr<FrontEnd>(const AppOptions&, std::string&)> f) {
    Registered().windowFactory = std::move(f);
}
void Application::SetScreenshotHandler(std::function<bool(const std::string&, std::string&)> f) {
    Registered().screenshotHandler = std::move(f);
}

bool Application::Boot(const AppOptions& options, std::string& error) {
    opts = options;
    // Cleared before the first scene loads, so a Quit made during that load holds and Run then
    // plays no frame.
    quitRequested = false;
    Random::InitState(
        opts.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));
    Time::Reset();
    Time::UseFrameClock(opts.headless);

    dataFolder = opts.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(opts.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        error = "--data-dir: cannot create '" + dataFolder.string() + "': " + ec.message();
        return false;
    }
    if (!opts.assetDir.empty()) Assets::SetRoot(opts.assetDir);

    if (!opts.trace.empty() && !Trace::Open(opts.trace)) {
        error = "--trace: cannot write '" + opts.trace + "'";
        return false;
    }
    script.reset();
    if (!opts.inputScript.empty()) {
        std::string why;
        script = InputScript::LoadFile(opts.inputScript, why);
        if (!script) {
            error = "--input-script " + opts.inputScript + ": " + why;
            return false;
        }
    }
    // This hands out a pointer into the file-level script, which is why Shutdown clears it before
    // destroying the script.
    InputScript::SetCurrent(script ? &*script : nullptr);

    std::string first = opts.scene.empty() ? Registered().defaultFirstScene : opts.scene;
    if (first.empty()) {
        // The check lets a second Boot in the same process reuse the empty scene registered by the
        // first.
        if (!SceneManager::HasScene("Empty")) SceneManager::RegisterScene("Empty", [](Scene&) {});
        first = "Empty";
    }
    if (!SceneManager::HasScene(first)) {
        error = "--scene: no scene is named '" + first + "'";
        return false;
    }
    // Set before the scene loads, so code run by the load sees isPlaying() as true; app_started
    // likewise precedes whatever the load traces.
    playing_ = true;
    Trace::Event("app_started", {{"seed", Random::Seed()}, {"headless", opts.headless}, {"scene", first}});
    SceneManager::LoadSceneImmediate(first, LoadSceneMode::Single);
    return true;
}

void Application::Shutdown() {
    // Listeners run while the scenes still exist, and isPlaying() stays true until
    // Runtime::Shutdown returns. The trace closes last, so the earlier steps can still write to
    // it.
    onQuit().Invoke();
    paused_ = false;
    Runtime::Shutdown();
    playing_ = false;
    InputScript::SetCurrent(nullptr);
    script.reset();
    Trace::Close();
}

// Exit codes: 2 when Boot refuses the options, 1 when the window or the screenshot fails,
// otherwise 0.
int Application::Run(const AppOptions& options) {
    std::string error;
    if (!Boot(options, error)) {
        Log::Error(error);
        return 2;
    }

    std::unique_ptr<FrontEnd> frontEnd;
    if (!opts.headless) {
        if (auto& windowFactory = Registered().windowFactory) {
            frontEnd = windowFactory(opts, error);
            if (!frontEnd) {
                Log::Error("cannot open a window: ", error, " (use --headless to run without one)");
                Shutdown();
                return 1;
            }
        } else {
            frontEnd = std::make_unique<WallClock>();
        }
    }

    int exitCode = 0;
    while (!quitRequested) {
        if (frontEnd && !frontEnd->PollEvents()) break;
        float delta = frontEnd ? frontEnd->FrameDelta() : 1.0f / 60.0f;
        // The script gets the number and time of the frame about to run, so its input is in place
        // for that frame. When Step returns false, this frame still runs and is the last.
        if (script && !script->Step(Time::frameCount() + 1, Time::unscaledTime() + delta))
            quitRequested = true;
        Runtime::Frame(delta);
        if (frontEnd) frontEnd->Present();
        // An interval of 0 turns the count off and also keeps the modulo from dividing by zero.
        // The trace is tested first to spare the walk over the objects.
        if (Trace::Enabled() && opts.traceObjectsEvery && Time::frameCount() % opts.traceObjectsEvery == 0)
            Trace::Event("objects", {{"count", CountObjects()}});
        if (opts.frames && Time::frameCount() >= *opts.frames) break;
    }

    // Taken before Shutdown, while the scenes are still there to render. A failure changes the
    // exit code but the run still closes in the normal way.
    if (!opts.screenshot.empty()) {
        auto& screenshotHandler = Registered().screenshotHandler;
        if (!screenshotHandler) {
            Log::Error("--screenshot: this build has no renderer");
            exitCode = 1;
        } else if (!screenshotHandler(opts.screenshot, error)) {
            Log::Error("--screenshot ", opts.screenshot, ": ", error);
            exitCode = 1;
        }
    }
    // Comes before Shutdown so that listeners hear it with the scenes alive; if the application is
    // already paused, nothing is sent.
    SetApplicationPaused(true);
    Trace::Event("app_stopped", {{"frames", Time::frameCount()}});
    Shutdown();
    return exitCode;
}

}  // namespace Engine
