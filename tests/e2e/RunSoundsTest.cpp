// What a headless run is heard playing, read from the game binary's trace: the run's music and
// enemies dying on the first day; on the boss day the boss warning, and the hero, walked up to the
// boss once its introduction is over, hurt. (The hero's and a boss's deaths are heard in the run
// scene's test of actor sounds: the hero's sword does not bring the first boss down.)

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/EngineFixture.h"

namespace {

struct Heard {
    std::set<std::string> music, sounds;  // groups played; effects only when they sounded
};

// script: an input script's text, or none.
Heard RunAndListen(const std::string& day, const char* script = nullptr) {
    Testing::TempDir dir;
    const std::string file = (dir.path() / "t.jsonl").string();
    std::string args = "--headless --seed 1 --zone 1 --day " + day + " --frames 4000 --data-dir " +
                       dir.path().string() + " --trace " + file;
    if (script) {
        const std::string input = (dir.path() / "input.json").string();
        std::ofstream(input) << script;
        args += " --input-script " + input;
    }
    std::string output;
    Testing::MarkStoryDialoguesSeen(dir.path());
    const int code = Testing::RunGame(args, &output);
    EXPECT_EQ(code, 0) << output;
    Heard heard;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        const std::string event = e.value("event", "");
        if (event == "music_play") heard.music.insert(e["group"].get<std::string>());
        if (event == "sound_play" && e.value("played", false))
            heard.sounds.insert(e["group"].get<std::string>());
    }
    return heard;
}

TEST(RunSoundsTest, TheFirstDayIsHeardWithItsMusicAndTheEnemiesTheHerosWeaponKills) {
    const Heard heard = RunAndListen("1");
    EXPECT_TRUE(heard.music.count("MusicGame"));
    for (const char* group : {"ready_go", "monster_die"}) EXPECT_TRUE(heard.sounds.count(group)) << group;
    for (const char* group : {"boss_alert", "boss_explosion"})
        EXPECT_FALSE(heard.sounds.count(group)) << group;
}

TEST(RunSoundsTest, TheBossDayIsHeardWithTheBossWarningAndTheHeroHurtAtTheBoss) {
    // The boss appears right of the hero at frame 721; its introduction holds everyone until 1021.
    const Heard heard = RunAndListen("last", R"({"events": [{"frame": 1030, "stick": [1, 0.13]},
                                                            {"frame": 1200, "stick": [0, 0]}]})");
    EXPECT_TRUE(heard.music.count("MusicGame"));
    for (const char* group : {"boss_alert", "monster_die", "character_hurt"})
        EXPECT_TRUE(heard.sounds.count(group)) << group;
}

}  // namespace
