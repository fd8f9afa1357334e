#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The game binary started on a player's data folder, played to the first day's start.
class OutsideInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A first start writes the new-player profile; it then becomes a player's: 1,234 coins,
        // 55 gems, three characters, day 2, and a good backup beside it.
        ASSERT_EQ(Run(), 0) << output;
        nlohmann::json save = nlohmann::json::parse(ReadText(File()));
        nlohmann::json& main = save["SaveMainData"];
        for (auto& slot : main["listZoneSave"][0]["characterInstanceSave"]["inventory"]["slots"])
            if (slot["item"] == "Coin") slot["quantity"] = 1234;
        main["inventory"]["slots"] = {{{"item", "Gem"}, {"cateGory", 7}, {"quantity", 55}}};
        main["listCharacter"].push_back({{"characterId", "Character3"}, {"characterLevelUpgrade", 2}});
        save["Level"] = 2;
        profile = save;
        WriteText(File(), profile.dump(1));
        WriteText(File(".bak"), profile.dump(1));
    }

    fs::path File(const std::string& suffix = "") const { return dir.path() / ("save.json" + suffix); }

    int Run(int frames = 150) {
        const std::string args = "--headless --scene SampleScene --frames " + std::to_string(frames) +
                                 " --seed 1 --data-dir " + dir.path().string() + " --trace " +
                                 (dir.path() / "trace.jsonl").string();
        return Testing::RunGame(args, &output);
    }

    std::vector<std::string> States() const {
        std::vector<std::string> states;
        std::istringstream lines(ReadText(dir.path() / "trace.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.value("event", "") == "state") states.push_back(event["state"]);
        }
        return states;
    }

    // What the player has after the run: coins of the run, gems, characters.
    void ExpectProfileIntact() const {
        nlohmann::json save = nlohmann::json::parse(ReadText(File()));
        const nlohmann::json& main = save["SaveMainData"];
        int coins = 0;
        for (auto& slot : main["listZoneSave"][0]["characterInstanceSave"]["inventory"]["slots"])
            if (slot["item"] == "Coin") coins += slot["quantity"].get<int>();
        EXPECT_EQ(coins, 1234);
        EXPECT_EQ(main["inventory"]["slots"][0]["quantity"], 55);
        EXPECT_EQ(main["listCharacter"].size(), 3u);
    }

    Testing::TempDir dir;
    nlohmann::json profile;
    std::string output;
};

// A damaged save file: the game starts from the backup, says which file and why, and keeps the
// damaged one aside byte for byte.
TEST_F(OutsideInputTest, ADamagedSaveFileIsKeptAsideAndTheBackupPlayed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"a number too large for a double",
         [](const fs::path& f) { WriteText(f, "{\"Level\": 1e400, \"SaveMainData\": {}}"); }, "out of range"},
        {"arrays nested 100,000 deep",
         [](const fs::path& f) {
             WriteText(f, "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         "deeper than"},
        {"a folder in place of the file", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"a 50 MB string",
         [](const fs::path& f) { WriteText(f, "{\"junk\": \"" + std::string(50 << 20, 'x') + "\"}"); },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(File());
        fs::remove_all(File(".corrupt"));
        WriteText(File(".bak"), profile.dump(1));
        c.damage(File());
        const bool folder = fs::is_directory(File());
        const std::string damaged = folder ? "" : ReadText(File());

        ASSERT_EQ(Run(), 0) << output.substr(0, 2000);
        EXPECT_NE(output.find(File().string()), std::string::npos) << output.substr(0, 2000);
        EXPECT_NE(output.find(c.reason), std::string::npos) << output.substr(0, 2000);
        EXPECT_NE(output.find("restored from " + File(".bak").string()), std::string::npos)
            << output.substr(0, 2000);
        if (folder)
            EXPECT_TRUE(fs::is_directory(File(".corrupt")));
        else
            EXPECT_TRUE(ReadText(File(".corrupt")) == damaged);
        ExpectProfileIntact();
        std::vector<std::string> states = States();
        EXPECT_NE(std::find(states.begin(), states.end(), "Playing"), states.end());
    }
}

// A saved day the zone does not have, a field out of range, or a character the catalogue does not
// know, is played as the nearest day, the field repaired or the first owned character, with a
// warning naming it; the day starts and the rest of the profile is kept.
TEST_F(OutsideInputTest, AnImpossibleDayFieldOrCharacterIsPlayableWithAWarning) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"day 0", [](nlohmann::json& s) { s["Level"] = 0; }, "the day 0 is not one"},
        {"day -5", [](nlohmann::json& s) { s["Level"] = -5; }, "the day -5 is not one"},
        {"day INT_MAX", [](nlohmann::json& s) { s["Level"] = INT_MAX; }, "the day 2147483647 is not one"},
        {"a weapon level of -3",
         [](nlohmann::json& s) {
             s["SaveMainData"]["listZoneSave"][0]["characterInstanceSave"]["inventory"]["slots"][0]
              ["dataExtend"]["levelWeapon"] = -3;
         },
         "dataExtend.levelWeapon': the level -3 is below 1"},
        {"an unknown play mode",
         [](nlohmann::json& s) { s["SaveMainData"]["listZoneSave"][0]["playMode"] = 7; },
         "playMode': the value 7 is not one"},
        {"an unknown character",
         [](nlohmann::json& s) {
             s["SaveMainData"]["listZoneSave"][0]["characterInstanceSave"]["characterID"] = "NoSuchHero";
         },
         "no character 'NoSuchHero'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json save = profile;
        c.edit(save);
        WriteText(File(), save.dump(1));
        ASSERT_EQ(Run(), 0) << output.substr(0, 2000);
        EXPECT_NE(output.find(c.message), std::string::npos) << output.substr(0, 2000);
        std::vector<std::string> states = States();
        EXPECT_NE(std::find(states.begin(), states.end(), "Playing"), states.end()) << "the day starts";
        ExpectProfileIntact();
    }
}

}  // namespace
