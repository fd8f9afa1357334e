/*
 * Checks the game configuration and the register of shared variables and events, both as types
 * with defaults in code and as the JSON assets authored for the game. Tests load an asset through
 * Assets, then look at three things: the problems gathered in DataIssues, the references that did
 * not resolve, and the authored keys that no field picked up. The asset root and the issue list
 * are shared by the whole process, so the fixture resets both around each test. One test points
 * the root at a temporary folder to see how a register with almost nothing to wire behaves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using Engine::Assets;
using Engine::DataIssues;

namespace {

// Joins the recorded issues into one text, one per line, so that a failed check prints what the
// loader complained about.
std::string Issues() {
    std::string all;
    for (auto& issue : DataIssues::All()) all += issue.ToString() + "\n";
    return all;
}

// The authored keys the type does not declare, found by writing the loaded record back through its
// fields: the engine ignores unknown keys, so a misspelt field would silently keep its default.
void CollectUndeclared(const nlohmann::json& authored, const nlohmann::json& written, const std::string& path,
                       std::vector<std::string>& out) {
    // Walks both trees in step. Two objects are compared key by key, two arrays element by
    // element, and a pair of anything else ends the descent, since only keys are of interest and
    // not values.
    if (authored.is_object() && written.is_object()) {
        for (auto it = authored.begin(); it != authored.end(); ++it) {
            // These two keys are passed over at every depth, together with whatever lies beneath
            // them.
            if (it.key() == "type" || it.key() == "labels") continue;
            // The path grows with the descent, so a stray key deep in the file is reported as, for
            // example, "spinSetting.slices[2].wieght".
            std::string at = path.empty() ? it.key() : path + "." + it.key();
            if (!written.contains(it.key()))
                out.push_back(at);
            else
                CollectUndeclared(it.value(), written[it.key()], at, out);
        }
    } else if (authored.is_array() && written.is_array() && authored.size() == written.size()) {
        // Elements are paired by position, which has a meaning only when both arrays have the same
        // length.
        for (size_t i = 0; i < authored.size(); ++i)
            CollectUndeclared(authored[i], written[i], path + "[" + std::to_string(i) + "]", out);
    }
}

template <class T>
std::vector<std::string> UndeclaredKeys(const T& loaded) {
    // The file is parsed again from disk because the loaded record no longer holds the keys that
    // its type ignored.
    std::ifstream in(loaded.file());
    nlohmann::json authored = nlohmann::json::parse(in);
    std::vector<std::string> out;
    CollectUndeclared(authored, Engine::WriteRecord(loaded), "", out);
    return out;
}

// Walks the register's entries in declared order.
struct EntryWalk {
    // names and assets grow together, one element per entry, so an index into one fits the other.
    // unresolved holds just the names whose reference came back empty.
    std::vector<std::string> names;
    std::vector<std::string> unresolved;
    std::vector<const Engine::Asset*> assets;
    // A template because each entry may refer to a different asset type; Fields calls it once per
    // declared entry.
    template <class T>
    void operator()(const char* name, Engine::AssetRef<T>& entry) {
        names.push_back(name);
        assets.push_back(entry.Get());
        // AssetRef only resolves to an asset of its own type, so a resolved entry has the right one.
        if (!entry) unresolved.push_back(name);
    }
};

// Each test starts with the real asset folder as root and an empty issue list. TearDown sets them
// again, so a test that moved the root or provoked issues leaves no trace for the next one.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(QV_ASSET_DIR);
        DataIssues::Clear();
    }
    void TearDown() override {
        Assets::SetRoot(QV_ASSET_DIR);
        DataIssues::Clear();
    }
};

}  // namespace

TEST_F(GameConfigTest, FreshConfigurationHasTheDocumentedDefaults) {
    // Built directly and not loaded, so the values seen here come from the member initialisers and
    // not from a JSON file.
    GameConfig config;
    EXPECT_EQ(config.maxSlotItemInventory, 12);
    EXPECT_FLOAT_EQ(config.priceIncreaseBindLevel, 50);
    EXPECT_FLOAT_EQ(config.priceIncreaseEachRoll, 25);
    EXPECT_FLOAT_EQ(config.reviveTime, 5);
    EXPECT_EQ(config.dailyTimeCountDownClaimReward, 86400);
    EXPECT_FLOAT_EQ(config.WeaponDropRate, 0.66f);
    EXPECT_EQ(config.rateIncreaseSameWeaponInventory, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(config.weaponStarMaxConfig, 0);
    EXPECT_TRUE(config.levelConfig.empty());
    EXPECT_TRUE(config.rankIcon.empty());
    EXPECT_TRUE(config.listUnlockFeature.empty());

    SpinSetting spin;
    // The test fixes the sum of free and watched rolls, not how the ten are split between them.
    EXPECT_EQ(spin.rollFreeInDay + spin.rollWatchInDay, 10);
    EXPECT_EQ(spin.countRollToClaim, 100);
    EXPECT_TRUE(spin.slices.empty());
    EXPECT_FALSE(spin.characterMainReward);
    SpinSetting::SpinItem slice;
    EXPECT_FLOAT_EQ(slice.weight, 1);
    EXPECT_EQ(slice.quantityPiece, 5);
    EXPECT_FALSE(slice.empty);
    EXPECT_FALSE(slice.Icon);

    ConfigFakePlayerZoneInfo day;
    EXPECT_FLOAT_EQ(day.rangRandom.x, 200);
    EXPECT_FLOAT_EQ(day.rangRandom.y, 500);
}

TEST_F(GameConfigTest, EditorLabelsPutTheNumberInPlaceOfThePlaceholder) {
    // Zero, a two-digit number and a negative one are included: 12 must give "Zone: 12" and -1
    // must give "Zone: -1".
    for (int n : {0, 3, 12, -1}) {
        ConfigFakePlayerPassEndGame zone;
        zone.zoneId = n;
        ConfigFakePlayerZoneInfo day;
        day.level = n;
        EXPECT_EQ(zone.LabelZoneConfig(), "Zone: " + std::to_string(n));
        EXPECT_EQ(day.LabelLevel(), "Level: " + std::to_string(n));
    }
}

TEST_F(GameConfigTest, InstancesAreEmptyUntilTheRegisterLoadsThenEveryEntryResolves) {
    EXPECT_EQ(GameConfig::Instance(), nullptr);
    EXPECT_EQ(VariablesAndEventsRegister::Instance(), nullptr);

    // Loading the register alone must bring in the configuration too, through its gameConfig
    // entry; the checks below rely on that.
    auto* reg = Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
    ASSERT_NE(reg, nullptr) << Issues();
    EXPECT_TRUE(DataIssues::All().empty()) << Issues();
    EXPECT_EQ(VariablesAndEventsRegister::Instance(), reg);
    ASSERT_NE(GameConfig::Instance(), nullptr) << "the configuration loads with the register";
    EXPECT_EQ(GameConfig::Instance(), reg->gameConfig.Get());

    EntryWalk walk;
    reg->Fields(walk);
    EXPECT_EQ(walk.names.size(), 62u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(walk.unresolved.empty()) << walk.unresolved.front();
    EXPECT_TRUE(UndeclaredKeys(*reg).empty()) << UndeclaredKeys(*reg).front();
    // Entries point at distinct assets: a copied name would make two entries share one variable.
    for (size_t i = 0; i < walk.assets.size(); ++i)
        for (size_t j = i + 1; j < walk.assets.size(); ++j)
            if (walk.assets[i]) {
                // Unresolved entries are left out, as two null pointers would compare equal and be
                // reported as sharing an asset. With all 62 resolved this compares 62 * 61 / 2 =
                // 1891 pairs.
                EXPECT_NE(walk.assets[i], walk.assets[j]) << walk.names[i] << " and " << walk.names[j];
            }

    // Values start from the authored ones.
    EXPECT_EQ(reg->gameState->Value(), GameState::None);
    EXPECT_EQ(reg->currentLevel->Value(), 1);
    EXPECT_EQ(reg->currentZoneLevel->Value(), 0);
    EXPECT_FALSE(reg->dialogNotificationDataSoVariable->Value()) << "requests start empty";
    EXPECT_EQ(reg->worldEntities->Count(), 0u);

    // reg points to an unloaded asset from here on, so the last checks go through Instance()
    // alone.
    Assets::UnloadAll();
    EXPECT_EQ(GameConfig::Instance(), nullptr) << "an unloaded asset leaves no dangling instance";
    EXPECT_EQ(VariablesAndEventsRegister::Instance(), nullptr);
}

TEST_F(GameConfigTest, AuthoredConfigurationIsCompleteAndConsistent) {
    auto* config = Assets::Load<GameConfig>("GameConfig");
    ASSERT_NE(config, nullptr) << Issues();
    EXPECT_TRUE(DataIssues::All().empty()) << Issues();
    EXPECT_TRUE(UndeclaredKeys(*config).empty()) << UndeclaredKeys(*config).front();

    ASSERT_GE(config->levelConfig.size(), 30u);
    // Starts at 1 because each row is compared with the one before. Levels must rise by exactly
    // one with no gap, and exp must rise strictly, so no two levels share a threshold.
    for (size_t i = 1; i < config->levelConfig.size(); ++i) {
        EXPECT_EQ(config->levelConfig[i].level, config->levelConfig[i - 1].level + 1);
        EXPECT_GT(config->levelConfig[i].exp, config->levelConfig[i - 1].exp) << "row " << i;
    }
    EXPECT_EQ(config->levelConfig.front().exp, 0) << "a new hero stands on the first row";

    ASSERT_EQ(config->rankIcon.size(), 7u);
    for (auto& rank : config->rankIcon) EXPECT_TRUE(rank.iconRank.has_value()) << rank.rankName;
    EXPECT_GT(config->weaponStarMaxConfig, 1) << "two level-1 weapons must be able to merge";

    // Every weight row can be drawn from: some weight above 0, none below.
    auto drawable = [](const RateEachLevelConfig& row) {
        // An empty row leaves the sum at 0 and is refused as well. {0, 2, 1} sums to 3 and passes,
        // while {3, -1} fails at its second weight although its sum is positive.
        float sum = 0;
        for (float w : row.weightRank) {
            if (w < 0) return false;
            sum += w;
        }
        return sum > 0;
    };
    // The list holds pointers so that the tables are not copied; it compiles because the three
    // tables have the same type.
    for (auto* table :
         {&config->rateDropWeaponRank, &config->rateDropItemRank, &config->rateUpStatLevelConfig}) {
        ASSERT_EQ(table->size(), 5u);
        for (int zone = 0; zone < 5; ++zone) {
            // The position in the table and the stored zoneId must agree, so zone 3 is found at
            // index 3.
            EXPECT_EQ((*table)[zone].zoneId, zone);
            for (auto& row : (*table)[zone].rateEachLevelConfigs)
                EXPECT_TRUE(drawable(row)) << zone << "/" << row.level;
        }
    }
    // The endless tables have no zone level: their elements are the weight rows themselves.
    for (auto* table : {&config->rateDropWeaponRankEndLess, &config->rateDropItemRankEndlessMode}) {
        ASSERT_FALSE(table->empty());
        for (auto& row : *table) EXPECT_TRUE(drawable(row)) << row.level;
    }
    // x is the lower end of the range and y the upper; equal ends are refused too.
    for (auto& zone : config->listConfig)
        for (auto& day : zone.configZone) EXPECT_LT(day.rangRandom.x, day.rangRandom.y) << day.LabelLevel();

    ASSERT_FALSE(config->spinSetting.slices.empty());
    for (auto& slice : config->spinSetting.slices) {
        EXPECT_GT(slice.weight, 0);
        // A slice marked empty may go without a reward item, but it still needs a weight above 0
        // like the others.
        if (!slice.empty) {
            EXPECT_TRUE(slice.reward.item) << slice.outString.value;
        }
    }
    EXPECT_TRUE(config->spinSetting.characterMainReward);
    EXPECT_EQ(config->listUnlockFeature.size(), 4u);
}

TEST_F(GameConfigTest, RegisterReportsEntriesItCannotWire) {
    Testing::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before anything loads it.
    std::ofstream(dir.path() / "currentLevel.json") << R"({"type": "IntVariable", "value": 1})";
    std::ofstream(dir.path() / "Register.json")
        << R"({"type": "VariablesAndEventsRegister", "gameState": "currentLevel", "currentLevel": "currentLevel"})";
    // From here names resolve inside the temporary folder, which holds just the two files written
    // above.
    Assets::SetRoot(dir.path());

    auto* reg = Assets::Load<VariablesAndEventsRegister>("Register");
    ASSERT_NE(reg, nullptr) << "the game goes on with the entries it could wire";
    EXPECT_TRUE(reg->currentLevel);
    // gameState names the same file as currentLevel. That file holds an IntVariable, which fits
    // currentLevel but not gameState.
    EXPECT_FALSE(reg->gameState) << "an asset of another type is refused";

    std::vector<std::string> fields;
    for (auto& issue : DataIssues::All()) fields.push_back(issue.field);
    // One issue for each entry that could not be wired: 62 entries less currentLevel gives 61.
    // gameState is among them for its wrong type, noelContainer because the file does not mention
    // it.
    EXPECT_EQ(fields.size(), 61u) << Issues();
    EXPECT_NE(std::find(fields.begin(), fields.end(), "gameState"), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "noelContainer"), fields.end());
    EXPECT_EQ(std::find(fields.begin(), fields.end(), "currentLevel"), fields.end());
}
