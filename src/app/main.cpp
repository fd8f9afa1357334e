// The game's command line: flags, then the application loop.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "framework/game_util/GRVUltis.h"
#include "run/core/GameCoreManager.h"
#include "screens/home/SplashScreen.h"

// Parses the flags, picks the first scene and hands over to Application::Run, whose result becomes
// the exit code. Seed, frames, zone and day are parsed into locals and judged by whether their
// option was given, so an explicit --seed 0 still counts. Any of --zone, --day, --endless or
// --weapon builds a StartOverride, which must pass CheckStart before it is stored for the run
// scene. Input refused along the way returns 2 before the application loop starts.
int main(int argc, char** argv) {
    Engine::AppOptions options;
    CLI::App app{"A hero, a stick and waves of enemies: a 2D action game.", "game"};
    app.add_flag("--headless", options.headless,
                 "Run without a window or audio device (fixed 1/60 s frames)");
    uint64_t seed = 0;
    auto* seedOpt =
        app.add_option("--seed", seed, "Seed of the random number generator, for repeatable runs");
    app.add_option("--data-dir", options.dataDir, "Folder for the save file, preferences and service logs");
    uint64_t frames = 0;
    auto* framesOpt =
        app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--scene", options.scene, "Start in this scene (Splash, Home, SampleScene)");
    app.add_option("--input-script", options.inputScript,
                   "Play from a JSON timeline of stick moves and clicks")
        ->check(CLI::ExistingFile);
    app.add_option("--trace", options.trace, "Write one JSON line per game event to this file");
    app.add_option("--screenshot", options.screenshot,
                   "Render the last frame to this PNG file (with --frames)");
    app.add_option("--assets", options.assetDir, "Read the game data from this folder")
        ->check(CLI::ExistingDirectory);

    int zone = 0;
    std::string day;
    bool endless = false;
    auto* zoneOpt = app.add_option("--zone", zone, "Start a run in this story zone (1 to 5)");
    auto* dayOpt = app.add_option("--day", day, "Start the run on this day of the zone (a number, or last)");
    app.add_flag("--endless", endless, "Start an endless run (with --day, on that day)");
    // expected(1) keeps one --weapon from swallowing several values after it, and take_all keeps
    // the repeats: --weapon A --weapon B gives two entries in that order.
    std::vector<std::string> weapons;
    app.add_option("--weapon", weapons,
                   "The hero enters the run holding this catalogue weapon in place of its character's "
                   "(repeatable: one weapon each)")
        ->expected(1)
        ->take_all();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);  // prints usage or the error
        // CLI11 also throws for --help, with exit code 0, which is passed through; real parse
        // errors all become 2, the code the later checks return.
        return e.get_exit_code() == 0 ? code : 2;
    }
    if (*seedOpt) options.seed = seed;
    if (*framesOpt) options.frames = frames;
    if (!options.screenshot.empty() && !options.frames) {
        std::fprintf(stderr, "--screenshot needs --frames N (the frame to render)\n%s", app.help().c_str());
        return 2;
    }
    // The game starts in the splash loader, which opens the home scene (or the first run on the very
    // first play); a run asked for by its flags starts straight in the run scene.
    std::string firstScene = SplashScreen::SceneName;
    if (*zoneOpt || *dayOpt || endless || !weapons.empty()) {
        firstScene = GRV::Scripts::Core::GRVUltis::Constant::SceneName::BattleScene;
        using GRV::Scripts::Core::GameCoreManager;
        GameCoreManager::StartOverride start;
        start.endless = endless;
        start.weapons = weapons;
        // Zones count from 1 on the command line and from 0 here: --zone 3 gives index 2. With no
        // --zone, --day 4 alone means the first zone.
        start.zoneIndex = *zoneOpt ? zone - 1 : 0;
        if (*dayOpt) {
            if (day == "last") {
                // 0 stands for the last day; a typed number cannot produce it, since values below
                // 1 are refused.
                start.day = 0;
            } else {
                size_t used = 0;
                try {
                    start.day = std::stoi(day, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // stoi stops at the first character it cannot use, so the whole text must have
                // been consumed: "3x" uses 1 of 2 characters and is refused, and "-2" parses fully
                // but is below 1.
                if (used != day.size() || start.day < 1) {
                    std::fprintf(stderr, "--day: '%s' is not a day (a number from 1, or last)\n",
                                 day.c_str());
                    return 2;
                }
            }
        }
        // Set ahead of CheckStart, so that any game data the check reads comes from the --assets
        // folder.
        if (!options.assetDir.empty()) Engine::Assets::SetRoot(options.assetDir);
        std::string error;
        if (!GameCoreManager::CheckStart(start, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        GameCoreManager::startOverride = start;
    }
    Engine::Application::SetDefaultFirstScene(firstScene);
    return Engine::Application::Run(options);
}
