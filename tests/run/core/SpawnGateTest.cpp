// The run manager's enemies: placement after the marker, the wave gate over its reasons, the boss
// introduction and the death of a boss, and kill counting.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/FollowCamera2D.h"
#include "engine/render/Camera.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/RunSceneFixture.h"
#include "run/core/ShowBossEvent.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

using namespace GRV::Scripts::Core;

namespace {

class SpawnGateTest : public Testing::RunSceneFixture {
protected:
    void Play() {
        StartRun();
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        core->timeCountDown->SetValue(1000);
    }
    // Out of the reach of the hero's weapon and of its own, so only the test kills it.
    Character* Place(const char* id = "Slime1", bool boss = false) {
        return core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies", GameCoreManager::LayerEnemies,
                                           {12, 9}, {}, boss);
    }
    static void Kill(Character* actor) { actor->GetComponent<Health>()->Kill(); }
    int Count() const { return int(reg->worldEntities->Count()); }
};

TEST_F(SpawnGateTest, ARequestIsPlacedOneSecondLaterClampedIntoTheMapAndOnlyWhilePlaying) {
    Play();
    // The test zone's map is 40 x 30: a request far outside lands 1.5 inside the edge (a boss 4).
    core->SpawnEnemy(EnemyRecord({"Slime1", 1}), "Player", GameCoreManager::LayerPlayer, {100, -100}, nullptr,
                     false);
    Seconds(0.9f);
    EXPECT_EQ(Count(), 1);
    Seconds(0.2f);
    ASSERT_EQ(Count(), 2);
    Character* enemy = (*reg->worldEntities)[1]->GetComponent<Character>();
    EXPECT_EQ(enemy->teamID, "Enemies");
    EXPECT_EQ(enemy->gameObject().layer(), GameCoreManager::LayerEnemies);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, 18.5f);
    EXPECT_FLOAT_EQ(enemy->transform().position().y, -13.5f);
    EXPECT_EQ(core->ClampToMap({100, 100}, true).x, 16.0f);

    core->SpawnEnemy(EnemyRecord({"Slime1", 1}), "Enemies", GameCoreManager::LayerEnemies, {0, 0}, nullptr,
                     false);
    SetState(GameState::Pause);
    SetState(GameState::Playing);
    SetState(GameState::Win);
    Seconds(1.5f);
    EXPECT_EQ(Count(), 1) << "a request ending outside Playing is dropped (and the win ended the other)";
}

TEST_F(SpawnGateTest, TheLimitPausesTheWavesOnceAndResumesBelowItAfterARevive) {
    Play();
    ASSERT_EQ(core->cacheLevelDataValue().limitEnemy, 300);
    std::vector<Character*> enemies;
    while (Count() < 299) enemies.push_back(Place());
    EXPECT_EQ(core->PauseSpawn(), 0);
    enemies.push_back(Place());
    EXPECT_EQ(Count(), 300);
    EXPECT_EQ(core->PauseSpawn(), 1) << "the 300th actor, hero included, pauses the waves";
    enemies.push_back(Place());
    EXPECT_EQ(core->PauseSpawn(), 1) << "past the limit it does not pause again";
    Kill(enemies.back());
    EXPECT_EQ(core->PauseSpawn(), 1) << "300 still stand";
    Kill(enemies[enemies.size() - 2]);
    EXPECT_EQ(Count(), 299);
    EXPECT_EQ(core->PauseSpawn(), 0);

    // A revive at the limit, then a death below it: the reason is not removed twice.
    Character* revived = enemies.back();
    core->Revive(revived, "Enemies", GameCoreManager::LayerEnemies);
    EXPECT_EQ(Count(), 300);
    Kill(enemies[0]);
    EXPECT_EQ(core->PauseSpawn(), 0);
    Engine::EventBus::Trigger(ShowBossEvent{});
    EXPECT_EQ(core->PauseSpawn(), 1) << "a boss introduction still pauses the waves";
}

TEST_F(SpawnGateTest, ABossWaveWarnsThenPlacesTheBossFreezesTheFieldAndItsDeathEndsTheDay) {
    Play();
    static LevelData day;
    day.spawnInfo = {PositionSpawnInMap{}};
    day.spawnInfo[0].waveBoss = true;
    day.spawnInfo[0].enemyIDs = {{"Boss1", 1}};
    MapInfo map;
    map.sizeMap = {40, 30};
    map.R2 = {12, 14};
    Character* other = Place("Bat2");
    Character* hero = core->MainPlayer();
    Health* heroHealth = hero->GetComponent<Health>();

    day.SpawnCharacter(map);
    Frames(2);
    EXPECT_TRUE(core->isShowingBoss->Value()) << "the warning starts an introduction";
    EXPECT_TRUE(heroHealth->Immortal());
    EXPECT_EQ(core->PauseSpawn(), 1);
    EXPECT_EQ(core->boss(), nullptr);
    Seconds(2.0f);
    ASSERT_NE(core->boss(), nullptr) << "the boss 2 s after its warning";
    Character* boss = core->boss();
    EXPECT_EQ(core->PauseSpawn(), 2);
    EXPECT_FALSE(boss->GetComponent<CharacterMovement>()->AbleKnockBack);
    EXPECT_TRUE(boss->GetComponent<Health>()->TriggerEventOnChangeHealth);
    Seconds(3.0f);
    EXPECT_FALSE(core->isShowingBoss->Value()) << "the first ResumeBoss ends the freeze";
    EXPECT_FALSE(heroHealth->Immortal()) << "and the hero's immortality, however many overlapped";
    EXPECT_EQ(core->PauseSpawn(), 1);
    Seconds(2.0f);
    EXPECT_EQ(core->PauseSpawn(), 0);

    Character* more = Place("Slime1");
    more->gameObject().SetName("hopca minion");
    const int killsBefore = reg->totalEnemyKill->Value();
    Kill(boss);
    EXPECT_TRUE(other->IsDead());
    EXPECT_TRUE(more->IsDead()) << "the boss's death ends every other enemy";
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(reg->totalEnemyKill->Value(), killsBefore + 2) << "the boss and the bat; not the hopca";
    EXPECT_EQ(Engine::Tween::Kill(SpawnEnemyTween), 0) << "the waves were killed";
    Seconds(2.9f);
    EXPECT_EQ(State(), GameState::Playing);
    Seconds(0.2f);
    EXPECT_NE(State(), GameState::Playing) << "EndGame 3 s after the boss's death";
    const std::vector<std::string> names = StateNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "EndGame"), names.end());
}

TEST_F(SpawnGateTest, ABossTurnsTheCameraToItselfUntilItsIntroductionEndsAndAgainAtItsDeath) {
    Play();
    auto* animator = core->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* rig = camera->GetComponent<Engine::FollowCamera2D>();
    ASSERT_NE(rig, nullptr);
    Engine::GameObject* hero = &core->MainPlayer()->gameObject();
    auto looking = [&] { return std::pair{animator->currentStateName(), rig->target.Get()}; };
    EXPECT_EQ(looking(), std::pair(std::string("Main"), hero));

    // A boss far off in the map's corner, asked for as a wave asks (its warning first).
    core->SpawnEnemy(EnemyRecord({"Boss1", 1}), "Enemies", GameCoreManager::LayerEnemies, {15, 10}, nullptr,
                     true);
    Frames(2);
    EXPECT_EQ(looking(), std::pair(std::string("Main"), hero)) << "the warning has no boss to show";
    Seconds(2.0f);
    ASSERT_NE(core->boss(), nullptr);
    Engine::GameObject* boss = &core->boss()->gameObject();
    EXPECT_EQ(looking(), std::pair(std::string("Boss"), boss));

    // The warning's introduction ends first (5 s after it): back to the hero for good.
    Seconds(3.1f);
    EXPECT_FALSE(core->isShowingBoss->Value());
    EXPECT_EQ(looking(), std::pair(std::string("Main"), hero));
    Seconds(2.0f);
    EXPECT_EQ(looking(), std::pair(std::string("Main"), hero));

    // Its death shows it once more, for the 3 s before the day ends.
    core->boss()->GetComponent<Health>()->Kill();
    EXPECT_EQ(animator->currentStateName(), "Boss");
    Frames(1);
    EXPECT_EQ(rig->target.Get(), boss);
    Seconds(2.9f);
    EXPECT_EQ(animator->currentStateName(), "Boss");
    Seconds(0.2f);
    EXPECT_EQ(looking(), std::pair(std::string("Main"), hero));
}

// The auxiliary camera (the main camera's first child) dims the field when a death ends the day and
// is switched off when the day is won or the run lost.
TEST_F(SpawnGateTest, TheAuxiliaryCameraComesOnAtADeathThatEndsTheDayAndGoesAtWinOrLose) {
    Play();
    Engine::GameObject* auxiliary = Engine::Camera::main()->gameObject().GetChild(0);
    ASSERT_NE(auxiliary, nullptr);
    EXPECT_FALSE(auxiliary->activeSelf());

    Character* boss = Place("Boss1", true);
    Seconds(5.2f);  // past its introduction
    Kill(boss);
    EXPECT_TRUE(auxiliary->activeSelf()) << "the boss's death";
    Seconds(3.1f);
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_FALSE(auxiliary->activeSelf()) << "the day won";

    SetState(GameState::Playing);
    Kill(core->MainPlayer());
    EXPECT_TRUE(auxiliary->activeSelf()) << "the hero's death";
    for (int i = 0; i < 100 && State() != GameState::Lose; ++i) Seconds(0.1f);
    ASSERT_EQ(State(), GameState::Lose);
    EXPECT_FALSE(auxiliary->activeSelf()) << "the run lost";
}

}  // namespace
