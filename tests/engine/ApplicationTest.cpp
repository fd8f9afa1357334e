/*
 * Checks input scripts at two levels. The first tests call the parser directly and step a script
 * by hand with chosen frame numbers and times; the others start the game binary with a command
 * line and judge it by its exit code, its output and its JSON trace. Each binary run that writes
 * files does so in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/InputScript.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Covers both ways to place an event, by frame and by time, and the three actions stick, click and
// quit.
TEST(InputScriptTest, ParsesATimelineAndFiresEventsWhenDue) {
    std::string error;
    auto script = InputScript::Parse(R"({"events": [
        {"frame": 2, "stick": [3, 4]},
        {"time": 0.05, "click": "Play"},
        {"frame": 5, "quit": true}]})",
                                     error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> clicked;
    // The handler holds a reference to the local list, so it has to be removed before the test
    // returns. It is installed after the parse is asserted, so a failed parse leaves no handler
    // behind.
    InputScript::SetClickHandler([&](const std::string& n) {
        clicked.push_back(n);
        return true;
    });
    EXPECT_TRUE(script->Step(1, 1 / 60.0));
    EXPECT_EQ(script->stick(), Vector2{});
    EXPECT_TRUE(script->Step(2, 2 / 60.0));
    // The input [3, 4] has length 5 and is scaled to (0.6, 0.8), keeping its direction.
    EXPECT_NEAR(script->stick().x, 0.6f, 1e-5) << "the stick is clamped to unit length";
    // The click is due at 0.05 s, which is 3 / 60; at frame 2 only about 0.033 s have passed.
    EXPECT_TRUE(script->Step(3, 3 / 60.0));
    EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
    EXPECT_TRUE(script->Step(4, 4 / 60.0));
    // Step returns false on the frame of the quit event, which tells the caller to stop.
    EXPECT_FALSE(script->Step(5, 5 / 60.0));
    EXPECT_TRUE(script->finished());
    InputScript::SetClickHandler(nullptr);
}

TEST(InputScriptTest, MalformedScriptsNameWhatIsWrong) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Events are numbered from 0, so the case with a valid first event and a bad second one must
    // name event 1. Most cases are a bare list, which is accepted as well as an object with an
    // "events" list.
    const Case cases[] = {
        {"[{\"frame\": 1}", "malformed JSON"},
        {"{\"steps\": []}", "\"events\" list"},
        {"[{\"stick\": [1, 0]}]", "event 0: give exactly one of \"frame\" or \"time\""},
        {"[{\"frame\": 1, \"time\": 2, \"quit\": true}]", "event 0: give exactly one"},
        {"[{\"frame\": -1, \"quit\": true}]", "event 0: \"frame\" must be a whole number"},
        {"[{\"frame\": 1, \"quit\": true}, {\"frame\": 2, \"stick\": [1]}]",
         "event 1: \"stick\" must be [x, y]"},
        {"[{\"frame\": 1, \"click\": 5}]", "event 0: \"click\" must be the name"},
        {"[{\"frame\": 1}]", "event 0: nothing to do"},
        {"[{\"frame\": 1, \"quit\": true, \"jump\": 1}]", "event 0: unknown field \"jump\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        // Only a part of the message is compared, leaving the rest of its wording free to change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(GameBinaryTest, HeadlessRunWritesAValidTrace) {
    Testing::TempDir dir;
    std::string trace = (dir.path() / "t.jsonl").string();
    std::string out;
    int code = Testing::RunGame(
        "--headless --frames 300 --seed 3 --data-dir " + dir.path().string() + " --trace " + trace, &out);
    ASSERT_EQ(code, 0) << out;
    std::ifstream in(trace);
    std::string line;
    int lines = 0, objectLines = 0;
    bool sawScene = false;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);  // throws on an invalid line
        ASSERT_TRUE(j.contains("event"));
        ++lines;
        objectLines += j["event"] == "objects";
        sawScene = sawScene || j["event"] == "scene_loaded";
    }
    EXPECT_TRUE(sawScene);
    // 300 frames with 5 such lines means one for every 60 frames.
    EXPECT_EQ(objectLines, 5);
    // The 5 object lines and a scene line make 6, so at least one other event must be present.
    EXPECT_GT(lines, 6);
}

TEST(GameBinaryTest, BadFlagsPrintUsageAndExitWithTwo) {
    Testing::TempDir dir;
    const std::string cases[] = {
        "--frames abc",
        "--no-such-flag",
        "--headless --frames 5 --scene NoSuchScene --data-dir " + dir.path().string(),
        "--headless --screenshot x.png",
    };
    // Each command line must both exit with 2 and print something.
    for (const auto& args : cases) {
        std::string out;
        EXPECT_EQ(Testing::RunGame(args, &out), 2) << args << "\n" << out;
        EXPECT_FALSE(out.empty()) << args;
    }
    // The same text the parser test rejects, now read from a file, to show that the parser's
    // message reaches the game's output.
    std::ofstream(dir.path() / "bad.json") << "[{\"frame\": 1}]";
    std::string out;
    EXPECT_EQ(Testing::RunGame("--headless --frames 5 --input-script " + (dir.path() / "bad.json").string() +
                                   " --data-dir " + dir.path().string(),
                               &out),
              2);
    EXPECT_NE(out.find("event 0: nothing to do"), std::string::npos) << out;
}

TEST(GameBinaryTest, InputScriptQuitEndsTheRun) {
    Testing::TempDir dir;
    std::ofstream(dir.path() / "quit.json") << R"({"events": [{"frame": 10, "quit": true}]})";
    std::string trace = (dir.path() / "t.jsonl").string();
    ASSERT_EQ(
        Testing::RunGame("--headless --frames 1000 --input-script " + (dir.path() / "quit.json").string() +
                         " --trace " + trace + " --data-dir " + dir.path().string()),
        0);
    std::ifstream in(trace);
    std::string line;
    // Stays 0 if the trace has no app_stopped line, which then fails the check below.
    uint64_t frames = 0;
    while (std::getline(in, line))
        if (auto j = nlohmann::json::parse(line); j["event"] == "app_stopped") frames = j["frames"];
    // The quit at frame 10 counts that frame and ends the run far short of the 1000 allowed.
    EXPECT_EQ(frames, 10u);
}

TEST(GameBinaryTest, TheSameSeedAndInputScriptGiveTheSameTraceLineForLine) {
    Testing::TempDir dir;
    std::ofstream(dir.path() / "walk.json")
        << R"({"events": [{"frame": 30, "stick": [1, 0]}, {"frame": 200, "stick": [0, -1]},
                          {"frame": 400, "stick": [-1, 1]}]})";
    std::vector<std::string> traces[2];
    for (int run = 0; run < 2; ++run) {
        // Each run has its own data folder, so nothing saved by the first can influence the
        // second; the input script is shared.
        auto data = dir.path() / ("run" + std::to_string(run));
        std::filesystem::create_directories(data);
        std::string trace = (data / "t.jsonl").string();
        ASSERT_EQ(Testing::RunGame("--headless --seed 11 --frames 600 --input-script " +
                                   (dir.path() / "walk.json").string() + " --trace " + trace +
                                   " --data-dir " + data.string()),
                  0);
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) traces[run].push_back(line);
    }
    // Guards against two nearly empty traces passing as equal.
    ASSERT_GT(traces[0].size(), 10u);
    // Equal lengths are asserted before the loop, which indexes both traces by the size of the
    // first.
    ASSERT_EQ(traces[0].size(), traces[1].size());
    for (size_t i = 0; i < traces[0].size(); ++i) EXPECT_EQ(traces[0][i], traces[1][i]) << "line " << i + 1;
}

}  // namespace
