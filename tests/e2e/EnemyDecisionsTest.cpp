// Enemies that decide, in the game binary's trace of a whole first day of zone 1 with the hero
// standing still: they wake, chase it down from where they appear and bite, and the day still ends.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

TEST(EnemyDecisionsTest, EnemiesChaseAStandingHeroDownAndTheDayStillEnds) {
    Testing::TempDir dir;
    const std::string file = (dir.path() / "t.jsonl").string();
    std::string output;
    const int code = Testing::RunGame("--headless --seed 2 --zone 1 --day 1 --frames 4000 --data-dir " +
                                          dir.path().string() + " --trace " + file,
                                      &output);
    ASSERT_EQ(code, 0) << output;
    std::vector<nlohmann::json> trace;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));

    std::set<std::string> spawned, chasing, states;
    std::string hero;
    int bitten = 0;
    for (const auto& e : trace) {
        const std::string event = e.value("event", "");
        if (event == "spawn") spawned.insert(e["enemy"].get<std::string>());
        if (event == "aiState" && e["state"] == "Chase") chasing.insert(e["object"].get<std::string>());
        if (event == "state") states.insert(e["state"].get<std::string>());
        if (event == "weapon_attack" && e["weapon"] == "Sword") hero = e["owner"];
    }
    ASSERT_FALSE(spawned.empty());
    EXPECT_EQ(chasing, spawned) << "every kind that came sets off after the hero";
    // Enemies appear away from the hero: biting it means they walked up to it.
    for (const auto& e : trace)
        if (e.value("event", "") == "damage" && e["target"] == hero &&
            spawned.count(e["cause"].get<std::string>()))
            ++bitten;
    EXPECT_GE(bitten, 1);
    EXPECT_TRUE(states.count("Win") || states.count("Lose")) << "the day came to an end";
}

}  // namespace
