// Whole days of a run: the game binary's trace of the first day, and the shop's continue leading
// into the next day in process.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "run/core/RunSceneFixture.h"

namespace {

using GRV::Scripts::Core::GameState;

// Checks the order and timing of a day's states from two sides. The first test runs the game
// binary, keeps the "state" events of its trace and compares them with a fixed table and with the
// time between them. The second drives the scene in process through the fixture, raises the day
// number by hand and reads the recorded states of day 2.
TEST(DayFlowTest, TheHeadlessRunTracesTheFirstDayFromPrePlayToTheShop) {
    Testing::TempDir dir;
    const std::string trace = (dir.path() / "t.jsonl").string();
    std::string output;
    Testing::MarkStoryDialoguesSeen(dir.path());
    int code = Testing::RunGame("--headless --scene SampleScene --frames 2000 --seed 1 --data-dir " +
                                    dir.path().string() + " --trace " + trace,
                                &output);
    ASSERT_EQ(code, 0) << output;

    std::vector<nlohmann::json> states;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "state") states.push_back(event);
    }
    // The count must be exact, as the checks below address the states by index.
    ASSERT_EQ(states.size(), 5u);
    const std::pair<const char*, float> expected[] = {
        {"PrePlay", 1}, {"Playing", 1}, {"EndGame", 1}, {"Win", 1}, {"Upgrade", 0}};
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i]["state"], expected[i].first) << i;
        EXPECT_EQ(states[i]["timeScale"].get<float>(), expected[i].second) << i;
        EXPECT_EQ(states[i]["day"], 1) << i;
    }
    // Only differences between these times are checked, so it doesn't matter at what time the
    // first state was entered.
    auto at = [&](size_t i) { return states[i]["time"].get<double>(); };
    EXPECT_NEAR(at(1) - at(0), 2.0, 0.05);
    EXPECT_EQ(states[1]["timer"].get<float>(), 20.0f) << "the first day's timeLevel";
    EXPECT_NEAR(at(2) - at(1), 20.0, 0.05) << "the day ends when its timer runs out";
    EXPECT_LE(states[2]["timer"].get<float>(), 0.0f);
    EXPECT_EQ(at(3), at(2)) << "a living hero wins at once";
    EXPECT_NEAR(at(4) - at(3), 3.0, 0.05);
}

class DayFlowRunTest : public Testing::RunSceneFixture {};

TEST_F(DayFlowRunTest, TheShopsContinueStartsTheNextDayInPrePlay) {
    StartRun();
    // The three spans cover PrePlay, the day and the 3 seconds from Win to the shop, each with 0.1
    // seconds to spare: 9.3 seconds in all.
    Seconds(2.1f + 4.1f + 3.1f);
    ASSERT_EQ(State(), GameState::Upgrade);
    Seconds(5);
    ASSERT_EQ(State(), GameState::Upgrade) << "the shop holds the run frozen";

    // What the shop's continue button does.
    states.clear();
    // The day goes up before the state changes, so that the PrePlay event already carries day 2
    // and Playing starts with that day's timer.
    reg->currentLevel->SetValue(reg->currentLevel->Value() + 1);
    SetState(GameState::PrePlay);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    Seconds(2.1f);
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0]["state"], "PrePlay");
    EXPECT_EQ(states[0]["day"], 2);
    EXPECT_EQ(states[1]["state"], "Playing");
    EXPECT_EQ(states[1]["timer"].get<float>(), 5.0f) << "day 2's own length";
    // Together with the 2.1 seconds above this makes 7.2, just past the 2 + 5 seconds at which the
    // day ends and well before the shop would follow Win, so the list stops at Win.
    Seconds(5.1f);
    EXPECT_EQ(StateNames(), (std::vector<std::string>{"PrePlay", "Playing", "EndGame", "Win"}));
}

}  // namespace
