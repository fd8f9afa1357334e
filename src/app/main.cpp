// The game's command line: flags, then the application loop.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/Application.h"

int main(int argc, char** argv) {
    Engine::AppOptions options;
    CLI::App app{"A hero, a stick and waves of enemies: a 2D action game.", "game"};
    app.add_flag("--headless", options.headless, "Run without a window or audio device (fixed 1/60 s frames)");
    uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random number generator, for repeatable runs");
    app.add_option("--data-dir", options.dataDir, "Folder for the save file, preferences and service logs");
    uint64_t frames = 0;
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--scene", options.scene, "Start in this scene (Home, SampleScene, ...)");
    app.add_option("--input-script", options.inputScript, "Play from a JSON timeline of stick moves and clicks")
        ->check(CLI::ExistingFile);
    app.add_option("--trace", options.trace, "Write one JSON line per game event to this file");
    app.add_option("--screenshot", options.screenshot, "Render the last frame to this PNG file (with --frames)");
    app.add_option("--assets", options.assetDir, "Read the game data from this folder")->check(CLI::ExistingDirectory);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);  // prints usage or the error
        return e.get_exit_code() == 0 ? code : 2;
    }
    if (*seedOpt) options.seed = seed;
    if (*framesOpt) options.frames = frames;
    if (!options.screenshot.empty() && !options.frames) {
        std::fprintf(stderr, "--screenshot needs --frames N (the frame to render)\n%s", app.help().c_str());
        return 2;
    }
    // The run scene is the first scene until the splash loader and the home screens exist.
    Engine::Application::SetDefaultFirstScene("SampleScene");
    return Engine::Application::Run(options);
}
