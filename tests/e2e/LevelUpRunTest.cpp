// A whole day of the game binary with enough experience for a run level: the player takes a card in
// the level-up box, the shop follows, and its continue saves the raised stat with the run record.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

TEST(LevelUpRunTest, ACardTakenAfterTheFirstDayIsSavedWithTheNextDay) {
    Testing::TempDir dir;
    const std::string data = " --headless --seed 1 --scene SampleScene --data-dir " + dir.path().string();
    Testing::MarkStoryDialoguesSeen(dir.path());
    std::string output;
    ASSERT_EQ(Testing::RunGame("--frames 5" + data, &output), 0) << output;
    nlohmann::json save;
    std::ifstream(dir.path() / "save.json") >> save;
    save["SaveMainData"]["listZoneSave"][0]["characterInstanceSave"]["currentExp"] = 20.0;
    std::ofstream(dir.path() / "save.json") << save.dump();

    // The day is won at 22 s and the box opens 3 s later (frame 1502); its cards settle 1.9 s on.
    const std::string script = (dir.path() / "input.json").string();
    std::ofstream(script) << R"({"events": [{"frame": 1640, "click": "card1"},
                                           {"frame": 1800, "click": "ButtonContinue"}]})";
    const std::string trace = (dir.path() / "t.jsonl").string();
    ASSERT_EQ(
        Testing::RunGame("--frames 1820 --input-script " + script + " --trace " + trace + data, &output), 0)
        << output;

    std::vector<std::string> states;
    std::vector<nlohmann::json> raises;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "state") states.push_back(event["state"]);
        if (event["event"] == "statRaise") raises.push_back(event);
    }
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_EQ(raises[0]["level"], 2);
    EXPECT_EQ(states, (std::vector<std::string>{"PrePlay", "Playing", "EndGame", "Win", "LevelUp", "Upgrade",
                                                "PrePlay"}));

    bool talent = false;
    std::ifstream analytics(dir.path() / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        talent |= nlohmann::json::parse(line)["event"] == "PowerUpTalent";
    EXPECT_TRUE(talent);

    std::ifstream(dir.path() / "save.json") >> save;
    const nlohmann::json& record = save["SaveMainData"]["listZoneSave"][0]["characterInstanceSave"];
    EXPECT_EQ(record["levelCharacter"], 2);
    int raised = 0;
    for (const auto& stat : record["statInstances"])
        if (stat["levelStat"] == 2 && stat["historyUpLevel"].size() == 1) {
            ++raised;
            EXPECT_EQ(stat["StatID"], raises[0]["stat"]);
            EXPECT_EQ(stat["historyUpLevel"][0]["y"], raises[0]["rank"]);
        }
    EXPECT_EQ(raised, 1) << record.dump().substr(0, 600);
}

}  // namespace
