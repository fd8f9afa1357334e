// Achievements in the real game: the run scene starts the application's achievement manager over
// the authored catalogue, the hero's kills and wounds count, a zone won at full health completes
// its level, and a whole day of the game binary leaves the progress in the save file.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/achievements/AchievementManager.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using namespace GRV::Scripts::Core;

// Checks achievements in two ways: two tests share a fixture that runs the scene in process, and
// the last one launches the game binary and reads the save it wrote. In process, Play() must come
// first, because it brings the run to Playing and fills the manager pointer that Row() and
// Progress() read. It also registers a listener that collects announced names in notified, and
// TearDown() takes that listener off again. Progress is looked up by id and level together, since
// an achievement has a separate row for each level.
class AchievementsRunTest : public Testing::RunSceneFixture {
protected:
    void Play() {
        StartRun();
        // PrePlay lasts 2 seconds, so 2.1 seconds puts the run just inside Playing.
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        manager = AchievementManager::Instance();
        ASSERT_NE(manager, nullptr) << "the run scene makes the application's achievement manager";
        ASSERT_TRUE(manager->_init);
        notices = Engine::EventBus::AddListener<AchievementNotifyEvent>(
            [this](const AchievementNotifyEvent& e) { notified.push_back(e.data.nameAchievement); });
    }
    void TearDown() override {
        // The listener captures this fixture and writes to its notified list, so it goes before
        // the fixture is torn down.
        Engine::EventBus::RemoveListener<AchievementNotifyEvent>(notices);
        RunSceneFixture::TearDown();
    }
    // The manager's row keeps ownership of the returned object; null means that no row has this id
    // at this level.
    const AchievementData* Row(const std::string& id, int level) const {
        for (const auto& row : manager->Rows())
            if (row->id == id && row->level == level) return row.get();
        return nullptr;
    }
    double Progress(const std::string& id, int level = 1) const {
        const AchievementData* row = Row(id, level);
        // A missing row gives -1, so a check for 0 progress also proves that the row exists.
        return row ? row->current : -1;
    }

    AchievementManager* manager = nullptr;
    uint64_t notices = 0;
    std::vector<std::string> notified;
};

TEST_F(AchievementsRunTest, TheHerosKillOfASlimeCountsForTheKillAchievementsThatMatchIt) {
    Play();
    Character* hero = core->MainPlayer();
    Character* slime =
        core->SpawnEnemyImmediately(EnemyRecord({"Slime1", 1}), "Enemies", GameCoreManager::LayerEnemies,
                                    hero->transform().position() + Engine::Vector2(-1.5f, 0), {}, false);
    ASSERT_NE(slime, nullptr);
    // Stops on the frame where the first kill is counted, or after 600 frames, when the check
    // below reports the failure.
    for (int i = 0; i < 600 && Progress("KillSlimes") < 1; ++i) Frames(1);
    EXPECT_EQ(Progress("KillSlimes"), 1) << "the hero's sword killed the slime";
    EXPECT_EQ(Progress("KillSlimes", 3), 1) << "every level counts";
    EXPECT_EQ(Progress("KillEnemies"), 1);
    EXPECT_EQ(Progress("KillBosses"), 0) << "a slime is not the boss";
    EXPECT_GT(Progress("TakeDamage"), 0) << "the slime bit the hero";
    EXPECT_EQ(Progress("Dodge"), 0);
    EXPECT_TRUE(notified.empty());
    const auto& saved = reg->mainGameSaveData->Value()->achievementInstances;
    ASSERT_EQ(saved.size(), manager->Rows().size()) << "one saved record per level";
}

TEST_F(AchievementsRunTest, AZoneWonAtFullHealthCompletesThatZonesLevelAndIsAnnouncedOnce) {
    Play();
    ASSERT_EQ(reg->currentZoneLevel->Value(), 0);
    // The win is set directly, without waiting out the day. No frame runs before the progress
    // checks, so the count has to change within the state change itself.
    SetState(GameState::YouWon);
    EXPECT_EQ(Progress("PassZoneFullHp", 1), 1) << "zone 0 at full health";
    EXPECT_EQ(Progress("PassZoneFullHp", 2), 0) << "the level of the next zone";
    EXPECT_EQ(Progress("PassZoneWith10Characters"), 0) << "no 10 characters have cleared the zone";
    Frames(2);
    // Comparing the whole list catches a second notice or one for another achievement, not just a
    // missing one.
    EXPECT_EQ(notified, std::vector<std::string>{Row("PassZoneFullHp", 1)->nameAchievement});
    EXPECT_GE(manager->achievementAbleClaim->Value(), 1);
}

TEST(AchievementsGameTest, ADayOfTheGameLeavesItsKillsInTheSavedAchievementRecords) {
    Testing::TempDir dir;
    // The shop's continue button, pressed once the day is won, saves the main record.
    const std::string script = (dir.path() / "input.json").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. The click has to come after the shop opens, and 200 of the 2400
    // frames remain for the save.
    std::ofstream(script) << R"({"events": [{"frame": 2200, "click": "ButtonContinue"}]})";
    std::string output;
    Testing::MarkStoryDialoguesSeen(dir.path());
    const int code = Testing::RunGame("--headless --seed 1 --zone 1 --day 1 --frames 2400 --data-dir " +
                                          dir.path().string() + " --input-script " + script,
                                      &output);
    ASSERT_EQ(code, 0) << output;
    nlohmann::json save;
    std::ifstream(dir.path() / "save.json") >> save;
    const nlohmann::json& records = save["SaveMainData"]["achievementInstances"];
    ASSERT_TRUE(records.is_array()) << save.dump().substr(0, 400);
    double kills = -1;
    int levels = 0;
    for (const auto& record : records)
        if (record["achievementID"] == "KillEnemies") {
            ++levels;
            if (record["level"] == 1) kills = record["current"].get<double>();
        }
    EXPECT_EQ(levels, 5) << "a record for each level of the catalogue's achievement";
    EXPECT_GE(kills, 1) << "the day's kills, saved with the main record when the next day starts";
}

}  // namespace
