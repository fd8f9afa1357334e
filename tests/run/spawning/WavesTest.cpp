// Wave entries, rings, formations and drop rolls, on the run scene with the short test zone, and
// the authored zones as they load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Asset.h"
#include "engine/Random.h"
#include "engine/Serialization.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/spawning/LevelDataContainer.h"

using namespace GRV::Scripts::Core;

namespace {

// Builds wave data in code and checks it at three depths: positions and drop rolls by calling the
// functions directly, spawn requests by listening to the trace, and the finished actors by looking
// at worldEntities. SetUp hooks the trace, and requests then holds the spawn requests in the order
// they were made. Tests that need the running day call Play first, while those on pure data call
// Boot or nothing. Entry supplies a wave of one level 1 enemy that the tests alter field by field.
// The closing test leaves the fixture and goes through the authored zones.
PositionSpawnInMap Entry(const char* enemy, int ring = 1) {
    PositionSpawnInMap entry;
    entry.Radius = ring;
    entry.enemyIDs.push_back({enemy, 1});
    return entry;
}

class WavesTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        Engine::Trace::SetListener([this](const nlohmann::json& line) {
            // Reading the event with a default lets trace lines that have no such field pass by
            // instead of throwing.
            if (line.value("event", "") == "spawnRequest") requests.push_back(line);
        });
    }
    void Play() {
        StartRun();
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        core->timeCountDown->SetValue(1000);  // the test zone's days are a few seconds long
    }
    std::vector<nlohmann::json> requests;
};

TEST_F(WavesTest, AnEntryRequestsAtItsTimeThenEveryDurationLoopForLoopCountTimes) {
    Play();
    static LevelData day;  // the wave sequences read their entries while they run
    day.spawnInfo = {Entry("Slime1")};
    day.spawnInfo[0].time = 5;
    day.spawnInfo[0].loopCount = 3;
    day.spawnInfo[0].durationLoop = 2;
    MapInfo map;
    map.sizeMap = {40, 30};
    map.R2 = {2, 4};
    // Trace times are absolute, so the start is noted just before the day is set going and
    // subtracted below.
    const double start = Engine::Time::time();
    day.SpawnCharacter(map);
    // Long enough to catch one request too many: a fourth would come at 5 + 3 * 2 = 11 s.
    Seconds(12);
    ASSERT_EQ(requests.size(), 3u);
    const double expected[] = {5, 7, 9};
    std::set<std::pair<float, float>> positions;
    // The tolerance of 0.05 s allows for a request falling on the first frame after its due time.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(requests[i]["time"].get<double>() - start, expected[i], 0.05) << i;
        positions.insert({requests[i]["x"].get<float>(), requests[i]["y"].get<float>()});
    }
    EXPECT_EQ(positions.size(), 3u) << "each request draws its own position";
}

TEST_F(WavesTest, TheRingOfEachRadiusAndTheMapRingFromItsHeightToItsLargerSide) {
    const RadiusArray rings{{Engine::Vector2{1, 2}, {3, 4}, {5, 6}, {40, 30}}};
    const RadiusArray tall{{Engine::Vector2{1, 2}, {3, 4}, {5, 6}, {30, 40}}};
    struct Case {
        int radius;
        const RadiusArray* rings;
        Engine::Vector2 expected;
    } cases[] = {{1, &rings, {1, 2}},
                 {2, &rings, {3, 4}},
                 {3, &rings, {5, 6}},
                 {4, &rings, {30, 40}},
                 {4, &tall, {40, 40}}};
    // Radius 4 takes the last element as the map's width and height: 40 by 30 gives a ring from 30
    // to 40, and 30 by 40 gives 40 to 40, a ring with no width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        PositionSpawnInMap entry = Entry("Slime1", c.radius);
        EXPECT_EQ(entry.RingOf(*c.rings).x, c.expected.x);
        EXPECT_EQ(entry.RingOf(*c.rings).y, c.expected.y);
        // Positions are drawn at random, so many draws are held against the outer edge. The inner
        // edge is not checked here.
        for (int i = 0; i < 200; ++i)
            EXPECT_LE(entry.GetPosRadius(*c.rings).Magnitude(), c.expected.y + 1e-4f);
    }
}

TEST_F(WavesTest, ABossStandsTenFromTheHeroOrWhereTheLastRedrawPutsIt) {
    Boot({});
    // About 3.6 units off the origin, so that a ring laid around the origin instead of the hero
    // would show up in the distances.
    const Engine::Vector2 hero{3, -2};
    PositionSpawnInMap far = Entry("Boss1");
    const RadiusArray wide{{Engine::Vector2{20, 30}, {}, {}, {40, 30}}};
    for (int i = 0; i < 50; ++i)
        EXPECT_GE(Engine::Vector2::Distance(far.BossPosition(hero, wide), hero), 10.0f);
    // A ring that never reaches 10: the draws end after 999 redraws with a position in the ring.
    const RadiusArray near{{Engine::Vector2{1, 2}, {}, {}, {40, 30}}};
    // No position in this ring can be 10 away, so the call has to give up redrawing and return.
    // The last draw still lies within the ring's outer edge of 2.
    EXPECT_LE(Engine::Vector2::Distance(far.BossPosition(hero, near), hero), 2.0f + 1e-4f);
}

TEST_F(WavesTest, SpreadMembersStandInIntegerStepsAroundTheBaseDirectionWithinTheBand) {
    Formation formation;
    formation.countEnemy = 7;
    formation.radius = 4;
    formation.spread = true;
    // The base direction points along x, so member 0 is expected at angle 0 whatever the length of
    // b.
    const Engine::Vector2 b{0.3f, 0};
    for (float thickness : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(thickness);
        formation.radiusThickNess = thickness;
        for (int i = 0; i < 7; ++i) {
            // The draw is turned by a different angle for each member to show that spread takes
            // only its length, not its direction.
            const Engine::Vector2 u = Engine::Vector2{0, 0.6f}.Rotated(float(i * 13));  // |u| = 0.6
            const Engine::Vector2 p = formation.RandomRadiusMember(i, b, u);
            float angle = std::atan2(p.y, p.x) * 180 / 3.14159265f;
            // atan2 answers from -180 to 180, while the members run up to 6 * 51 = 306 degrees.
            // The small margin keeps a rounding error on member 0 from turning into 360.
            if (angle < -0.01f) angle += 360;
            // The step is the whole number in 360 / 7, so 51 and not 51.43.
            EXPECT_NEAR(angle, 51.0f * i, 0.01f) << i;
            // Thickness sets how far the draw's length may pull a member inward. With a length of
            // 0.6 and radius 4, thickness 0 gives 4, 0.5 gives 3.2 and 1 gives 2.4.
            const float expected = 4 * (0.6f + 0.4f * (1 - thickness));
            EXPECT_NEAR(p.Magnitude(), expected, 1e-4f);
        }
    }
    formation.radiusThickNess = 0;
    formation.spread = false;
    EXPECT_NEAR(formation.RandomRadiusMember(0, b, {0.1f, 0.1f}).Magnitude(), 4.0f, 1e-4f)
        << "thickness 0: at radius";
    EXPECT_EQ(formation.RandomRadiusMember(0, b, {0, 0}).Magnitude(), 0.0f) << "a zero draw has no direction";
}

TEST_F(WavesTest, AManualFormationCyclesItsEnemiesOverItsPointsEachAtItsSelectorsLevel) {
    Play();
    Formation formation;
    formation.FormationMode = FormationMode::Manual;
    // The x of a point is its index plus one, so a request's x tells which point it came from.
    formation.formation.points = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    const std::vector<EnemySelector> enemies{{"Slime1", 2}, {"Bat2", 4}};
    formation.SpawnCharacter(enemies, nullptr, {0, 0}, false);
    // The requests are there as soon as the call returns, with no frame in between. The actors
    // take longer, hence the wait further down.
    ASSERT_EQ(requests.size(), 5u);
    const char* kinds[] = {"Slime1", "Bat2", "Slime1", "Bat2", "Slime1"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(requests[i]["enemy"], kinds[i]) << i;
        EXPECT_FLOAT_EQ(requests[i]["x"].get<float>(), float(i + 1)) << i;
    }
    Seconds(1.1f);
    // Five spawned enemies and the one entity that was there before them, at index 0, which the
    // loop skips.
    ASSERT_EQ(reg->worldEntities->Count(), 6u);
    for (size_t i = 1; i < 6; ++i) {
        auto* actor = (*reg->worldEntities)[i]->GetComponent<Character>();
        const int level = actor->Data->characterID == "Slime1" ? 2 : 4;
        EXPECT_EQ(actor->Data->levelCharacter, level);
        for (const auto& stat : actor->Data->statInstances) EXPECT_EQ(stat->levelStat, level);
    }
}

TEST_F(WavesTest, ARecycledRecordKeepsItsWeaponsAndTakesTheNewLevel) {
    Play();
    auto first = EnemyRecord({"Slime1", 1});
    ASSERT_NE(first, nullptr);
    const size_t weapons = first->inventory->slots.size();
    EXPECT_GT(weapons, 0u);
    core->CacheDataEnemy.push_back(first);
    auto again = EnemyRecord({"Slime1", 6});
    // Compares the pointers, so it must be the very same record. first still holds the old one, so
    // a new record could not happen to get its address.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->levelCharacter, 6);
    // An unchanged count shows that reuse does not add the weapons a second time.
    EXPECT_EQ(again->inventory->slots.size(), weapons);
    EXPECT_EQ(EnemyRecord({"NoSuchEnemy", 1}), nullptr);
}

TEST_F(WavesTest, DropGroupsRollTheirChanceThenOneItemByWeight) {
    Boot({});
    auto* coin = Engine::Assets::Load<BaseItem>("Item_Coin");
    ASSERT_NE(coin, nullptr);
    // The item's numbers are the quantity from, the quantity to and the weight.
    ItemDropGroup sure;
    sure.items.push_back({coin, 1, 3, 1});
    ItemDropGroup zeroWeight;
    zeroWeight.items.push_back({coin, 1, 3, 0});
    PositionSpawnInMap entry = Entry("Slime1");
    entry.dropItemsPerEntity = {sure, zeroWeight};
    std::set<int> quantities;
    for (int i = 0; i < 200; ++i) {
        auto drops = entry.GetItemDrop();
        ASSERT_EQ(drops.size(), 1u) << "chance 1 always drops; weights of 0 pick nothing";
        EXPECT_EQ(drops[0].item.Get(), coin);
        quantities.insert(drops[0].quantity);
    }
    // The upper quantity is exclusive: 1 to 3 gives 1 or 2. With 200 rolls both are practically
    // certain to turn up.
    EXPECT_EQ(quantities, (std::set<int>{1, 2}));
}

TEST_F(WavesTest, BadWaveEntriesAreReportedWithTheirFieldAndSkipped) {
    Boot({});
    // Issues gather in a shared list, so earlier ones are dropped before the exact list is
    // compared.
    Engine::DataIssues::Clear();
    LevelDataContainer levels;
    ZoneData zone;
    zone.levels.resize(1);
    auto& entries = zone.levels[0].spawnInfo;
    entries.push_back(Entry("Slime1", 5));
    entries.push_back(Entry("Slime1"));
    entries.back().loopCount = -2;
    entries.push_back(Entry("NoSuchEnemy"));
    entries.push_back(PositionSpawnInMap{});
    entries.push_back(Entry("Slime1"));
    entries.back().dropItemsPerEntity.push_back({});
    // The quantity runs from 3 down to 2, a range that holds nothing.
    entries.back().dropItemsPerEntity[0].items.push_back({nullptr, 3, 2, 1});
    entries.push_back(Entry("Bat2", 4));  // sound
    levels.zoneData.push_back(zone);
    // Called by hand because this container is built in code and not loaded. It both reports the
    // bad entries and removes them.
    levels.OnAfterDeserialize();
    if (auto* authored = Engine::Assets::Load<LevelDataContainer>(TestLevels)) authored->MakeCurrent();

    ASSERT_EQ(levels.zoneData[0].levels[0].spawnInfo.size(), 1u);
    EXPECT_EQ(levels.zoneData[0].levels[0].spawnInfo[0].enemyIDs[0].enemyID, "Bat2");
    std::vector<std::string> fields;
    for (const auto& issue : Engine::DataIssues::All()) fields.push_back(issue.field);
    const std::string at = "zoneData[0].levels[0].spawnInfo";
    // The indices are the entries' places before removal, 0 to 4, so a report still points at the
    // right entry in the data.
    EXPECT_EQ(fields, (std::vector<std::string>{at + "[0].Radius", at + "[1].loopCount",
                                                at + "[2].enemyIDs[0].enemyID", at + "[3].enemyIDs",
                                                at + "[4].dropItemsPerEntity[0].items[0].quantityTo"}));
}

TEST(AuthoredZonesTest, EveryZoneAndEndlessDayLoadsCleanWithRisingDaysAndABossOnEachLastDay) {
    std::string output;
    ASSERT_EQ(Testing::RunGame("--headless --zone 5 --day last --frames 1", &output), 0) << output;
    // A report on the zone data would name its file, so the name must not appear in the game's
    // output.
    EXPECT_EQ(output.find("LevelDataContainer.json"), std::string::npos) << output;

    auto* levels = Engine::Assets::Load<LevelDataContainer>("LevelDataContainer");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->zoneData.size(), 5u);
    std::set<std::string> kinds;
    auto isBoss = [](const LevelData& day) {
        return std::any_of(day.spawnInfo.begin(), day.spawnInfo.end(), [](auto& e) { return e.waveBoss; });
    };
    std::set<std::pair<float, float>> sizes;
    int previousLevel = 0;
    for (const ZoneData& zone : levels->zoneData) {
        SCOPED_TRACE(zone.zoneName);
        // Must stop the test when it fails, because front and back below need a zone that has
        // days.
        ASSERT_GE(zone.levels.size(), 10u);
        EXPECT_TRUE(isBoss(zone.levels.back()));
        sizes.insert({zone.MapInfo.sizeMap.x, zone.MapInfo.sizeMap.y});
        const int firstLevel = zone.levels.front().spawnInfo.front().enemyIDs.front().level;
        EXPECT_GT(firstLevel, previousLevel) << "levels rise from zone to zone";
        previousLevel = firstLevel;
        for (const LevelData& day : zone.levels)
            for (const auto& entry : day.spawnInfo)
                for (const auto& enemy : entry.enemyIDs) kinds.insert(enemy.enemyID);
    }
    // Equal sizes would fall together in the set, so five entries for five zones mean that no two
    // maps match.
    EXPECT_EQ(sizes.size(), 5u) << "each zone has its own map";
    EXPECT_EQ(levels->endlessData.zoneEndless.levels.size(), 30u);
    EXPECT_FALSE(levels->endlessData.zoneFallBack.levels.empty());
    for (const auto* zone : {&levels->endlessData.zoneEndless, &levels->endlessData.zoneFallBack})
        for (const LevelData& day : zone->levels)
            for (const auto& entry : day.spawnInfo)
                for (const auto& enemy : entry.enemyIDs) kinds.insert(enemy.enemyID);
    for (const char* kind : {"Slime1", "Bat2", "Frog3", "LaserEye4", "Skeleton5", "Ghost6", "Golem7", "Wolf8",
                             "Boss1", "Boss2", "Boss3", "Boss4", "Boss5", "Boss6"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

}  // namespace
