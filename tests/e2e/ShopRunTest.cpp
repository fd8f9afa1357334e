// The game binary played by an input script through the first day into the shop: the buy buttons
// pressed, then continue, and the trace shows the purchase paid and the second day running.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

TEST(ShopRunTest, AScriptedPlayerBuysInTheShopAndContinuesToDayTwo) {
    Testing::TempDir dir;
    const std::string trace = (dir.path() / "t.jsonl").string();
    const std::string script = (dir.path() / "script.json").string();
    // The shop opens 25 s in (frame 1500) and its cards have rolled 2 s later.
    // The shop opens 25 s in (frame 1502) and its cards have rolled 2 s later. A bought weapon the
    // hero holds already brings up the merge tutorial, which the player closes.
    std::ofstream(script) << R"([{"frame": 1640, "click": "btnBuy0"},
        {"frame": 1660, "click": "btnCloseTutorialMerge"}, {"frame": 1680, "click": "btnBuy1"},
        {"frame": 1690, "click": "btnBuy2"}, {"frame": 1720, "click": "ButtonContinue"}])";
    std::string output;
    Testing::MarkStoryDialoguesSeen(dir.path());
    int code = Testing::RunGame("--headless --scene SampleScene --frames 1900 --seed 1 --data-dir " +
                                    dir.path().string() + " --trace " + trace + " --input-script " + script,
                                &output);
    ASSERT_EQ(code, 0) << output;

    std::vector<nlohmann::json> buys, states;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "shopBuy") buys.push_back(event);
        if (event["event"] == "state") states.push_back(event);
    }
    ASSERT_FALSE(buys.empty()) << "at least one of the day-1 cards is within the starting coins";
    for (auto& buy : buys) {
        EXPECT_FALSE(buy["free"].get<bool>());
        EXPECT_GT(buy["price"].get<int>(), 0);
    }
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2]["state"], "PrePlay");
    EXPECT_EQ(states[states.size() - 2]["day"], 2);
    EXPECT_EQ(states.back()["state"], "Playing");
    EXPECT_EQ(states.back()["day"], 2);
}

}  // namespace
