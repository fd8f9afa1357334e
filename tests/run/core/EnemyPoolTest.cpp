// Enemies from their models: a day's preload fills the "Characters" pool to its counts, spawns take
// their actors from it and hand them back at death, a marker shows where one is coming, and the
// hero's body passes through every actor's.

#include <gtest/gtest.h>

#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "engine/ai/AIBrain.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/util/LifeTimeObject.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"
#include "run/spawning/ZoneData.h"

using namespace GRV::Scripts::Core;

namespace {

class EnemyPoolTest : public Testing::RunSceneFixture {
protected:
    void Play() {
        StartRun();
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        core->timeCountDown->SetValue(1000);
    }
    Character* Place(const char* id, Engine::Vector2 at = {5, 5}, bool boss = false) {
        return core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies", GameCoreManager::LayerEnemies, at,
                                           {}, boss);
    }
    static const Engine::Template& Model(const char* name) {
        const Engine::Template* model = Engine::Template::Find(name);
        EXPECT_NE(model, nullptr) << name;
        return *model;
    }
    static Engine::Pool* Characters() { return Engine::Pool::Find("Characters"); }
    static int Made(const char* model) { return Characters() ? Characters()->EntrySize(Model(model)) : 0; }
};

TEST_F(EnemyPoolTest, APreloadFillsTheDaysPoolsToTheirCountsAndOnlyEverGrowsThem) {
    Play();
    ZoneData zone;
    zone.levels.resize(3);
    zone.levels[0].poolEnemy = {{"Slime1", 6}, {"Boss1", 1}};
    zone.levels[1].poolEnemy = {{"Slime1", 3}, {"Bat2", 4}};
    zone.levels[2].poolEnemy = {{"Slime1", 9}, {"NoSuchEnemy", 5}};
    struct Step {
        int day;
        int slime, boss, bat;
    } steps[] = {
        {1, 6, 1, 0},
        {1, 6, 1, 0},  // the same day again changes nothing
        {2, 6, 1, 4},  // a smaller count leaves the pool as it is
        {3, 9, 1, 4},  // a larger one grows it; an unknown enemy is passed over
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "day " << step.day);
        zone.Preload(step.day);
        ASSERT_NE(Characters(), nullptr);
        EXPECT_EQ(Made("EnemySlime1"), step.slime);
        EXPECT_EQ(Made("EnemyBoss1"), step.boss);
        EXPECT_EQ(Made("EnemyBat2"), step.bat);
        EXPECT_EQ(Characters()->WaitingCount(Model("EnemySlime1")), step.slime) << "made ahead, waiting";
    }

    // Every authored enemy and boss has a model, so every day of the catalogue can be filled.
    for (const char* id : {"Slime1", "Bat2", "Frog3", "LaserEye4", "Skeleton5", "Ghost6", "Golem7", "Wolf8",
                           "Boss1", "Boss2", "Boss3", "Boss4", "Boss5", "Boss6"}) {
        const CharacterItem* item = GRVUltis::GetCharacter(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_NE(item->Model(), nullptr) << id;
    }
}

TEST_F(EnemyPoolTest, SpawnsTakeTheirActorsFromThePoolAndADeadOneComesBackAsNew) {
    Play();
    ZoneData zone;
    zone.levels.resize(1);
    zone.levels[0].poolEnemy = {{"Slime1", 2}};
    zone.Preload(1);
    ASSERT_NE(Characters(), nullptr);
    const Engine::Template& slime = Model("EnemySlime1");

    Character* first = Place("Slime1", {3, 4});
    ASSERT_NE(first, nullptr);
    Engine::GameObject* object = &first->gameObject();
    EXPECT_TRUE(Characters()->IsSpawned(object));
    EXPECT_EQ(Made("EnemySlime1"), 2) << "taken from the pool, none made";
    EXPECT_EQ(first->modelCharacter->name(), "model");
    const size_t stats = first->statsInstance.size();
    const double fullHealth = first->GetComponent<Health>()->CurrentHealth();
    EXPECT_GT(fullHealth, 0);

    // A boss of that kind, then killed: its actor waits in the pool again.
    Character* second = Place("Slime1", {1, 1}, true);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetComponent<CharacterMovement>()->AbleKnockBack);
    Engine::GameObject* secondObject = &second->gameObject();
    first->GetComponent<Health>()->Kill();
    second->GetComponent<Health>()->Kill();
    EXPECT_FALSE(Characters()->IsSpawned(object));
    EXPECT_EQ(Characters()->WaitingCount(slime), 2);
    Seconds(5.1f);  // the boss's introduction is over

    // Back on the field as a plain enemy, alive and whole.
    Character* again = Place("Slime1", {-2, 6});
    ASSERT_NE(again, nullptr);
    Character* more = Place("Slime1", {2, 6});
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(Made("EnemySlime1"), 2) << "both came from the pool";
    for (Character* actor : {again, more}) {
        SCOPED_TRACE(actor->gameObject().name());
        EXPECT_TRUE(&actor->gameObject() == object || &actor->gameObject() == secondObject);
        EXPECT_FALSE(actor->IsDead());
        EXPECT_TRUE(actor->IsInitialized());
        EXPECT_DOUBLE_EQ(actor->GetComponent<Health>()->CurrentHealth(), fullHealth);
        EXPECT_EQ(actor->statsInstance.size(), stats) << "its stats given once, not once per life";
        EXPECT_TRUE(actor->GetComponent<CharacterMovement>()->AbleKnockBack) << "no boss any more";
        EXPECT_FALSE(actor->GetComponent<Health>()->TriggerEventOnChangeHealth);
    }
    EXPECT_FLOAT_EQ(again->transform().position().x, -2);
    EXPECT_FLOAT_EQ(again->transform().position().y, 6);
    EXPECT_EQ(int(reg->worldEntities->Count()), 3);
}

TEST_F(EnemyPoolTest, ARequestShowsItsKindsMarkerUntilTheEnemyArrives) {
    Play();
    Engine::Pool* common = nullptr;
    for (auto [id, marker, wait] :
         {std::tuple{"Bat2", "EnemyMarker", 1.0f}, std::tuple{"Boss2", "BossMarker", 2.0f}}) {
        SCOPED_TRACE(id);
        const int before = int(reg->worldEntities->Count());
        core->SpawnEnemy(EnemyRecord({id, 1}), "Enemies", GameCoreManager::LayerEnemies, {4, -3}, nullptr,
                         std::string_view(id).starts_with("Boss"));
        common = Engine::Pool::Find("Common");
        ASSERT_NE(common, nullptr);
        const Engine::Template& template_ = Model(marker);
        ASSERT_EQ(common->SpawnedCount(template_), 1);
        Seconds(wait - 0.1f);
        EXPECT_EQ(common->SpawnedCount(template_), 1) << "still showing";
        EXPECT_EQ(int(reg->worldEntities->Count()), before);
        Seconds(0.2f);
        EXPECT_EQ(common->SpawnedCount(template_), 0) << "gone back to the pool";
        EXPECT_EQ(int(reg->worldEntities->Count()), before + 1) << "the enemy in its place";
    }
}

TEST_F(EnemyPoolTest, TheHerosBodyLetsAWalkingEnemyThroughWhileEnemiesStillMeetEachOther) {
    Play();
    Character* hero = core->MainPlayer();
    const Engine::Vector2 heroAt = hero->transform().position();
    Character* walker = Place("Bat2", heroAt + Engine::Vector2{1.5f, 0});
    Character* other = Place("Bat2", heroAt + Engine::Vector2{0, 4});
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(*hero->Collider2D(), *walker->Collider2D()));
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(*walker->Collider2D(), *other->Collider2D()));
    // Bodies only: no weapon bites or pushes anyone here.
    for (Character* actor : {hero, walker, other})
        for (const auto& weapon : actor->GetComponent<CharacterHandleWeapon>()->CurrentHandleWeapons())
            if (weapon) weapon->gameObject().SetActive(false);
    // Steered by the test alone: the enemies' own decisions are switched off.
    for (Character* enemy : {walker, other}) enemy->GetComponent<Engine::AIBrain>()->SetEnabled(false);

    // A walking enemy is solid; it walks straight through the hero, who stays where it stood.
    walker->GetComponent<CharacterMovement>()->SetDirection({-1, 0});
    Seconds(1);
    EXPECT_LT(walker->transform().position().x, heroAt.x - 1) << "it went through";
    EXPECT_NEAR(walker->transform().position().y, heroAt.y, 1e-3);
    EXPECT_NEAR(hero->transform().position().x, heroAt.x, 1e-3) << "the hero is not shoved aside";
    EXPECT_NEAR(hero->transform().position().y, heroAt.y, 1e-3);
}

}  // namespace
