// From the home screen to a started run in the game binary, pressed by an input script as a player
// presses: the story button, the first chapter, the start button of the character selection.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// Runs the game binary once on a prepared save and an input script, then checks the result in two
// places. Lines() reads the trace into one JSON value per line, from which the test takes the
// loaded scenes, the story event and the first state. The save file is read only after the game
// has exited, to check the zone, day and character it recorded.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(HomeToRunTest, TheStoryChapterAndTheStartButtonOpenAStoryRunOfThatZone) {
    Testing::TempDir dir;
    std::ofstream(dir.path() / "save.json")
        << R"({"FirstTimePlay": false, "FirstTimeReceiveDailyReward": true})";
    std::ofstream(dir.path() / "in.json") << R"({"events": [
        {"frame": 40, "click": "ButtonStory"},
        {"frame": 50, "click": "Chapter1"},
        {"frame": 60, "click": "ButtonStart"}]})";
    std::string output;
    // No scene is named on the command line, so the game goes through its own opening scenes. The
    // last click is at frame 60, which leaves 200 frames to load the run and enter PrePlay.
    ASSERT_EQ(Testing::RunGame("--headless --seed 1 --frames 260 --data-dir " + dir.path().string() +
                                   " --input-script " + (dir.path() / "in.json").string() + " --trace " +
                                   (dir.path() / "t.jsonl").string(),
                               &output),
              0)
        << output;
    std::vector<std::string> scenes;
    bool started = false, prePlay = false;
    for (const auto& line : Lines(dir.path() / "t.jsonl")) {
        const std::string event = line.value("event", "");
        if (event == "scene_loaded") scenes.push_back(line["scene"]);
        if (event == "analytics" && line["name"] == "StoryStart") {
            started = true;
            // Chapters are counted from zero here: the button Chapter1 is reported as "00", and
            // the save below holds zone 0.
            EXPECT_EQ(line["params"]["chapter"], "00");
        }
        if (event == "state" && line["state"] == "PrePlay") prePlay = true;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Home", "SampleScene"})) << output;
    EXPECT_TRUE(started);
    EXPECT_TRUE(prePlay) << "the run scene starts its first day";

    const auto save = nlohmann::json::parse(std::ifstream(dir.path() / "save.json"));
    EXPECT_EQ(save["SaveCurrentZonePlay"], 0);
    EXPECT_EQ(save["Level"], 1);
    EXPECT_EQ(save["SelectData"]["characterID"], "Character1");
    ASSERT_EQ(save["SaveMainData"]["listZoneSave"].size(), 1u);
    // The key is spelled characterId in this record but characterID in SelectData.
    EXPECT_EQ(save["SaveMainData"]["listZoneSave"][0]["listBestDayInZone"][0]["characterId"], "Character1");
}

}  // namespace
