#pragma once
// The application loop and its options. One frame at a time through the Runtime; in headless mode
// with a fixed delta of 1/60 s, otherwise with the clock of the front end (the window).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/CallbackList.h"

namespace Engine {

struct AppOptions {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::string dataDir;             // empty: $XDG_DATA_HOME/quorvale (or ~/.local/share/quorvale)
    std::optional<uint64_t> frames;  // stop after this many frames
    std::string scene;               // the first scene; empty: the game's own first scene
    std::string inputScript;
    std::string trace;
    std::string screenshot;           // render frame `frames` to this PNG
    std::string assetDir;             // empty: the source tree's assets/
    uint64_t traceObjectsEvery = 60;  // frames between object-count trace lines
};

// What shows the game: a window, or nothing (headless). The renderer adds the window kind.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Poll the device; false when the user asked to quit (closed the window).
    virtual bool PollEvents() = 0;
    // Seconds since the previous frame.
    virtual float FrameDelta() = 0;
    // After the frame's render: show it and pace to the target frame rate.
    virtual void Present() = 0;
};

class Application {
public:
    // Boot (seed, data folder, trace, first scene) and run until quit or the frame limit. Returns the
    // process exit code.
    static int Run(const AppOptions& options);
    // Boot without running frames (tests drive Runtime::Frame themselves). false on a bad option.
    static bool Boot(const AppOptions& options, std::string& error);
    static void Shutdown();

    static void Quit();
    static bool isPlaying() { return playing_; }
    static const AppOptions& options();
    static const std::filesystem::path& dataDir();
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The name of the scene the game starts in when no --scene is given.
    static void SetDefaultFirstScene(std::string name);
    // The front end of windowed runs; set by the renderer when it is linked in.
    static void SetWindowFactory(
        std::function<std::unique_ptr<FrontEnd>(const AppOptions&, std::string& error)> f);
    // Runs after the frame given by --frames for a screenshot (set by the renderer).
    static void SetScreenshotHandler(std::function<bool(const std::string& path, std::string& error)> f);

    // Called at shutdown, before the scenes go. A function so that static initialisers of other
    // files may add listeners whatever the order the linker gives them.
    static CallbackList<>& onQuit();

    // The application going to the background (true) and coming back (false): the window's
    // minimise and restore, and the end of a run, which leaves the game as a phone app is left.
    // Listeners hear only changes.
    static CallbackList<bool>& onApplicationPause();
    static void SetApplicationPaused(bool paused);
    static bool isPaused() { return paused_; }

private:
    static inline bool playing_ = false;
    static inline bool paused_ = false;
    static inline int targetFrameRate_ = 60;
};

}  // namespace Engine
