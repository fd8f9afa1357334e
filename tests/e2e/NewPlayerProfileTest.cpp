#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "support/EngineFixture.h"

namespace {

nlohmann::json ReadSave(const std::filesystem::path& dir) {
    std::ifstream in(dir / "save.json");
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// A first start of the game binary on an empty data folder writes the new-player profile and the
// first-open day; a second start keeps both as they are.
//
// Runs once the run scene "SampleScene" is registered: until then the binary refuses the unknown
// scene (exit code 2) and the test is skipped.
TEST(NewPlayerProfileTest, AFirstStartWritesTheProfileAndASecondKeepsIt) {
    Testing::TempDir dir;
    const std::string args =
        "--headless --scene SampleScene --frames 60 --seed 1 --data-dir " + dir.path().string();
    std::string out;
    int code = Testing::RunGame(args, &out);
    if (code == 2 && out.find("no scene is named 'SampleScene'") != std::string::npos)
        GTEST_SKIP() << "the scene SampleScene is not built yet";
    ASSERT_EQ(code, 0) << out;

    nlohmann::json first = ReadSave(dir.path());
    ASSERT_TRUE(first.contains("SaveMainData")) << first.dump();
    const nlohmann::json& main = first["SaveMainData"];
    ASSERT_GE(main["listZoneSave"].size(), 1u);
    const nlohmann::json& zone = main["listZoneSave"][0];
    EXPECT_EQ(zone["currentZoneIndex"], 0);
    EXPECT_EQ(zone["currentLevelInZone"], 1);
    EXPECT_EQ(zone["playMode"], 0) << "story";
    const nlohmann::json& slots = zone["characterInstanceSave"]["inventory"]["slots"];
    ASSERT_GE(slots.size(), 2u);
    EXPECT_EQ(slots[0]["cateGory"], 1) << "the default weapon";
    EXPECT_EQ(slots[0]["dataExtend"]["type"], "WeaponInstance");
    EXPECT_EQ(slots[0]["dataExtend"]["levelWeapon"], 1);
    bool coins = false;
    for (auto& s : slots) coins = coins || (s["item"] == "Coin" && s["quantity"] == 150);
    EXPECT_TRUE(coins) << slots.dump();
    int gems = 0;
    for (auto& s : main["inventory"]["slots"])
        if (s["item"] == "Gem") gems += s["quantity"].get<int>();
    EXPECT_EQ(gems, 0);
    ASSERT_FALSE(main["listCharacter"].empty()) << "the free characters";
    for (auto& c : main["listCharacter"]) EXPECT_EQ(c["characterLevelUpgrade"], 1);
    EXPECT_EQ(first["first_opened_day"], Engine::DateTime::UtcNow().ToString("dd/MM/yyyy"));

    ASSERT_EQ(Testing::RunGame(args, &out), 0) << out;
    nlohmann::json second = ReadSave(dir.path());
    EXPECT_EQ(second["SaveMainData"], first["SaveMainData"]);
    EXPECT_EQ(second["first_opened_day"], first["first_opened_day"]);
}

}  // namespace
