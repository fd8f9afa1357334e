/*
 * Checks how a stat's value grows: first the level rules alone, then rules loaded from JSON, then
 * StatConfig, which joins a rule with the raises kept in a StatInstance, and finally boosters and
 * enemy experience built on the same rules. A config finds its StatItem by id among the loaded
 * assets, so the fixture registers the stats and a collection before each test and unloads them
 * afterwards. The expected numbers are worked by hand from small bases.
 */
#include <gtest/gtest.h>

#include "data/items/EnemyCharacterItem.h"
#include "data/stats/AddictiveLevel.h"
#include "data/stats/BoosterStat.h"
#include "data/stats/DoubleValueLevel.h"
#include "data/stats/MultipleLevel.h"
#include "data/stats/StatCollection.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatInstance.h"
#include "engine/Asset.h"

using namespace GRV::Scripts::Core;

namespace {

TEST(LevelRulesTest, AddictiveAddsEachStepFromItsLevelUntilTheNext) {
    // The steps are +1 from level 2 and +3 from level 5. Level 4 gives 10 + 1 + 1 + 1 = 13, and
    // level 5 adds 3 for 16. Level 0 lies below both steps and keeps the base.
    AddictiveLevel rule({ConfigUnitLevel(2, 1), ConfigUnitLevel(5, 3)});
    struct Case {
        int level;
        double expected;
    } cases[] = {{1, 10}, {2, 11}, {4, 13}, {5, 16}, {6, 19}, {0, 10}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(rule.GetValueAtLevel(10, c.level), c.expected) << "level " << c.level;

    AddictiveLevel byDefault;
    EXPECT_DOUBLE_EQ(byDefault.GetValueAtLevel(7, 1), 7);
    EXPECT_DOUBLE_EQ(byDefault.GetValueAtLevel(7, 9), 15);

    // The text shows what the last level added, not the total: at level 4 the value is up by 3 but
    // the text is "+1".
    EXPECT_EQ(rule.GetStringExtraAtLevel(10, 1), "+0");
    EXPECT_EQ(rule.GetStringExtraAtLevel(10, 4), "+1");
    EXPECT_EQ(rule.GetStringExtraAtLevel(10, 7), "+3");
    EXPECT_EQ(AddictiveLevel({ConfigUnitLevel(2, 0.25)}).GetStringExtraAtLevel(0, 3), "+0.25");
}

TEST(LevelRulesTest, MultipleCompoundsAtTheRateInForce) {
    MultipleLevel rule({ConfigUnitLevel(3, 0.5)});
    EXPECT_DOUBLE_EQ(rule.GetValueAtLevel(8, 1), 8);
    EXPECT_DOUBLE_EQ(rule.GetValueAtLevel(8, 2), 8);  // no rate before level 3
    EXPECT_DOUBLE_EQ(rule.GetValueAtLevel(8, 4), 8 * 1.5 * 1.5);

    // Without steps the value doubles per level from level 2: 3 x 2^4 = 48 at level 5. At level 3
    // a base of 10 went from 20 to 40, hence "+20".
    MultipleLevel doubling;
    EXPECT_DOUBLE_EQ(doubling.GetValueAtLevel(3, 5), 48);
    EXPECT_EQ(doubling.GetStringExtraAtLevel(10, 3), "+20");
    EXPECT_EQ(doubling.GetStringExtraAtLevel(10, 1), "+0");
}

TEST(LevelRulesTest, RulesLoadByTypeNameAndUnknownKindsAreReportedWithTheirField) {
    // The issue list is shared by the whole process, so it is emptied first for the counts below
    // to be this test's own.
    Engine::DataIssues::Clear();
    DoubleValueLevel value;
    nlohmann::json j = {
        {"baseUnit", 4},
        {"mathLevelUp", {{"type", "MultipleLevel"}, {"extraEachLevel", {{{"fromLevel", 2}, {"value", 1}}}}}}};
    ASSERT_TRUE(Engine::ReadRecord(j, value, "value.json"));
    EXPECT_DOUBLE_EQ(value.GetValueLevel(3), 16);
    EXPECT_TRUE(Engine::DataIssues::All().empty());

    // A kind that is not registered: reported with file and field, the rest of the record still read.
    StatConfig config;
    nlohmann::json bad = {
        {"StatID", "Damage"}, {"mathLevel", {{"type", "NoSuchLevelRule"}}}, {"baseUnit", 12}};
    EXPECT_FALSE(Engine::ReadRecord(bad, config, "bad.json"));
    ASSERT_EQ(Engine::DataIssues::All().size(), 1u);
    EXPECT_EQ(Engine::DataIssues::All()[0].file, "bad.json");
    EXPECT_EQ(Engine::DataIssues::All()[0].field, "mathLevel");
    EXPECT_EQ(config.mathLevel, nullptr);
    EXPECT_DOUBLE_EQ(config.baseUnit, 12);
    // Without a rule the level has no effect and the base of 12 is returned.
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(5), 12);
    Engine::DataIssues::Clear();

    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_DOUBLE_EQ((DoubleValueLevel{2.5, nullptr}.GetValueLevel(9)), 2.5);
}

// A stat catalogue made in code with one flat and one percent stat.
class StatValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Assets::UnloadAll();
        flat = AddStat("Flat", false, {1, 2, 5});
        percent = AddStat("Percent", true, {10, 20});
        auto collection = std::make_unique<StatCollection>();
        // The collection stores plain pointers, so both stats are added first and stay owned by
        // Assets until UnloadAll.
        collection->collectionStat = {flat, percent};
        Engine::Assets::Add(std::move(collection), "TestStatCollection");
    }
    void TearDown() override { Engine::Assets::UnloadAll(); }

    static StatItem* AddStat(const std::string& id, bool isPercent, std::vector<double> ranks) {
        auto stat = std::make_unique<StatItem>();
        stat->ID = id;
        stat->percent = isPercent;
        for (size_t i = 0; i < ranks.size(); ++i) stat->listLevelUpRank.push_back({int(i), "", ranks[i]});
        return static_cast<StatItem*>(Engine::Assets::Add(std::move(stat), "TestStat" + id));
    }
    static StatConfig Config(const std::string& id, double base) {
        StatConfig config;
        config.StatID = id;
        config.baseUnit = base;
        return config;
    }

    StatItem* flat = nullptr;
    StatItem* percent = nullptr;
};

TEST_F(StatValueTest, FlatRaisesCountTheHistoryAndTheRaisesWithout) {
    StatConfig config = Config("Flat", 10);
    ASSERT_EQ(config.statItem(), flat);

    StatInstance stat("Flat", 3);
    // The second number of each entry is the rank, an index into the stat's list: ranks 1 and 2 of
    // {1, 2, 5} give 2 and 5. Level 3 means two raises, and both are in the history, so none is
    // left for rank 0.
    stat.historyUpLevel = {{1, 1}, {2, 2}};
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(stat, 1), 17);  // 10 + 0 + 2 + 5

    StatInstance noHistory("Flat", 4);
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(noHistory, 1), 13);  // three raises at rank 0

    // A damaged record whose level is below its history takes nothing away.
    StatInstance damaged("Flat", 1);
    // Both entries are rank 2, so 10 + 5 + 5 = 20; the negative count of raises outside the
    // history must be taken as zero.
    damaged.historyUpLevel = {{1, 2}, {2, 2}};
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(damaged, 1), 20);
}

TEST_F(StatValueTest, PercentRaisesCompoundOnTheRunningValue) {
    StatConfig config = Config("Percent", 100);
    StatInstance fresh("Percent", 1);
    // Unlike a flat stat, a percent stat already has one raise of rank 0 at level 1, here 10%. At
    // level 3 with two entries, one such raise is left beside the history.
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(fresh, 1), 110);

    StatInstance raised("Percent", 3);
    raised.historyUpLevel = {{1, 1}, {2, 0}};
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(raised, 1), 100 * 1.1 * 1.2 * 1.1);
}

TEST_F(StatValueTest, FactorIsAppliedOnceAndTheRuleUsesTheCharacterLevel) {
    StatConfig config = Config("Flat", 10);
    config.mathLevel = std::make_shared<AddictiveLevel>();
    config.Factor = 2;
    StatInstance stat("Flat", 1);
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(3), 24);
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(stat, 3), 24);  // (10 + 2) x 2, not x 4
}

TEST_F(StatValueTest, AStatWithoutDefinitionGivesItsValueWithoutRaises) {
    StatConfig config = Config("Missing", 10);
    EXPECT_EQ(config.statItem(), nullptr);
    StatInstance stat("Missing", 5);
    // Raises take their size from the definition, so without one level 5 adds nothing.
    EXPECT_DOUBLE_EQ(config.GetValueAtLevel(stat, 1), 10);
}

TEST_F(StatValueTest, ABoosterCloneHasItsOwnFactorAndStartsAtLevelOne) {
    BoosterStat prototype;
    prototype.stat = Config("Flat", 4);
    prototype.stat.mathLevel = std::make_shared<AddictiveLevel>();
    prototype.stat.maxUnit = 9;
    prototype.percent = true;
    prototype.Level = 3;
    EXPECT_EQ(prototype.StatID(), "Flat");
    EXPECT_DOUBLE_EQ(prototype.CurrentStatValue(), 6);

    std::shared_ptr<BoosterStat> clone = prototype.Clone();
    EXPECT_EQ(clone->Level, 1);
    EXPECT_TRUE(clone->percent);
    // The clone keeps the rule and the percent flag but not maxUnit or Level. After the change it
    // gives (4 + 2) x 3 = 18, while the prototype stays at 6, so the two configs are separate.
    EXPECT_DOUBLE_EQ(clone->stat.maxUnit, 0);
    EXPECT_DOUBLE_EQ(clone->CurrentStatValue(), 4);
    clone->stat.Factor = 3;
    clone->Level = 3;
    EXPECT_DOUBLE_EQ(clone->CurrentStatValue(), 18);
    EXPECT_DOUBLE_EQ(prototype.CurrentStatValue(), 6);
    EXPECT_DOUBLE_EQ(prototype.GetAllValueSameStat(), 0);
}

TEST(EnemyExperienceTest, ANewEnemyGainsTenExperiencePerLevel) {
    EnemyCharacterItem enemy;
    enemy.exp = 5;
    EXPECT_DOUBLE_EQ(enemy.GetExpLevel(1), 5);
    EXPECT_DOUBLE_EQ(enemy.GetExpLevel(2), 15);
    // The default rule adds 10 a level; without a rule each level gives the base of 5.
    enemy.expPerLevel = nullptr;
    EXPECT_DOUBLE_EQ(enemy.GetExpLevel(4), 5);
}

}  // namespace
