// The hero steered by an input script in the game binary: it walks right, then up, at the speed its
// character's stats give, and the map's edge stops it.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

TEST(HeroMovementTest, TheScriptedStickWalksTheHeroAtItsStatSpeedUntilTheMapsEdge) {
    Testing::TempDir dir;
    const std::string script = (dir.path() / "s.json").string();
    const std::string trace = (dir.path() / "t.jsonl").string();
    // Playing starts at frame 121; right for 2 s, then on to the edge, then up for 2 s.
    std::ofstream(script) << R"({"events": [
        {"frame": 130, "stick": [1, 0]},
        {"frame": 380, "stick": [0, 1]},
        {"frame": 500, "stick": [0, 0]}]})";
    std::string output;
    Testing::MarkStoryDialoguesSeen(dir.path());
    ASSERT_EQ(Testing::RunGame("--headless --seed 1 --scene SampleScene --frames 600 --data-dir " +
                                   dir.path().string() + " --input-script " + script + " --trace " + trace,
                               &output),
              0)
        << output;

    std::vector<nlohmann::json> moves;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "hero_direction" || event["event"] == "hero_position") moves.push_back(event);
    }
    ASSERT_GE(moves.size(), 10u);
    auto at = [&](int frame) -> const nlohmann::json& {
        for (auto& m : moves)
            if (m["frame"] == frame) return m;
        static const nlohmann::json none = nlohmann::json::object();
        ADD_FAILURE() << "no sample at frame " << frame;
        return none;
    };
    // The hero's speed stat: the character's SpeedMove at its upgrade level.
    const float speed = moves.front()["speed"];
    EXPECT_GT(speed, 4.0f);
    EXPECT_EQ(moves.front()["dirX"], 1.0f);

    // Two seconds right: speed x 2 from the centre, y unchanged.
    const auto& right = at(250);
    // Within a physics step: a sample reads the body as of the step before.
    EXPECT_NEAR(right["x"].get<float>() - moves.front()["x"].get<float>(), speed * 2, speed * 0.03f);
    EXPECT_NEAR(right["y"].get<float>(), 0, 1e-4f);
    // Then the 40 x 30 map's right edge holds it, a body's radius inside.
    const float edge = at(370)["x"];
    EXPECT_GT(edge, 19.0f);
    EXPECT_LE(edge, 20.0f);
    EXPECT_NEAR(at(380)["x"].get<float>(), edge, 1e-3f) << "held there while the stick still pushes right";

    // Up along the edge at the same speed, for two seconds.
    const auto& up = moves.back();
    EXPECT_EQ(up["event"], "hero_direction");
    EXPECT_EQ(up["dirY"], 0.0f);
    EXPECT_NEAR(up["x"].get<float>(), edge, 1e-3f);
    EXPECT_NEAR(up["y"].get<float>(), speed * 2, speed * 0.03f);
}

}  // namespace
