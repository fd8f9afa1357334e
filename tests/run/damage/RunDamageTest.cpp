/*
 * Plays hits and deaths inside a started run and checks what the run makes of them: its state, its
 * trace records, its cache of enemy records, the shots of a dead boss and the flash of a hit
 * actor. A test calls Play first, because the hero is taken from the running core. Deaths reach
 * the test through the event bus: SetUp adds a listener that fills deaths, and TearDown removes
 * it.
 */
#include <gtest/gtest.h>

#include "data/inventory/CharacterInstanceSave.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"

using namespace GRV::Scripts::Core;

namespace {

class RunDamageTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        deathListener = Engine::EventBus::AddListener<CharacterDeathEvent>(
            [this](const CharacterDeathEvent& record) { deaths.push_back(record.deathEntity); });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture does.
        Engine::EventBus::RemoveListener<CharacterDeathEvent>(deathListener);
        RunSceneFixture::TearDown();
    }
    void Play() {
        StartRun();
        // The run is not yet Playing right after its start; this wait carries it there.
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
    }
    // An enemy made by hand beside the run's own, with a run record.
    Character* Enemy() {
        Engine::GameObject* object = Engine::GameObject::Create("test enemy");
        Character* actor = object->AddComponent<Character>();
        actor->teamID = "Enemies";
        actor->Data = std::make_shared<CharacterInstanceSave>();
        object->AddComponent<Health>()->UseActorDefaults(false);
        return actor;
    }

    std::vector<Character*> deaths;
    uint64_t deathListener = 0;
};

TEST_F(RunDamageTest, TheHerosDeathEndsTheDayAndIsTraced) {
    Play();
    std::vector<nlohmann::json> lines;
    Engine::Trace::SetListener([&](const nlohmann::json& line) {
        // The hit's and the death's own records; their sounds are another test's.
        const std::string event = line.value("event", "");
        if (event != "state" && event != "sound_play") lines.push_back(line);
    });
    Health* health = core->MainPlayer()->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    // Far more than the hero's health, so a single hit kills. The damage record comes first and
    // already shows 0 health left; the death record follows it.
    GRVUltis::CalculateDamage(health, 1e6, nullptr, nullptr, nullptr);
    // The listener writes into the local lines, so it is taken off before lines goes out of scope.
    Engine::Trace::SetListener(nullptr);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("event", ""), "damage");
    // The default of -1 makes a record without the field fail instead of passing as 0.
    EXPECT_EQ(lines[0].value("after", -1.0), 0.0);
    EXPECT_EQ(lines[1].value("event", ""), "death");
    EXPECT_TRUE(lines[1].value("hero", false));
    EXPECT_TRUE(core->MainPlayer()->IsDead());
    EXPECT_EQ(State(), GameState::EndGame);
    // The hero's object stays for its revival.
    EXPECT_TRUE(core->MainPlayer()->gameObject().activeInHierarchy());
}

TEST_F(RunDamageTest, ADoubleKillIsOneDeathAndOneCachedRecord) {
    Play();
    Character* enemy = Enemy();
    // Counted beforehand, so that only the growth caused by this enemy is compared.
    const size_t cached = core->CacheDataEnemy.size();
    Health* health = enemy->GetComponent<Health>();
    health->Kill();
    health->Kill();
    EXPECT_EQ(deaths, std::vector<Character*>{enemy});
    EXPECT_EQ(core->CacheDataEnemy.size(), cached + 1);
}

TEST_F(RunDamageTest, ADeadBossesLeftoverShotsDealNothing) {
    Play();
    Character* boss = Enemy();
    core->SetBoss(boss);
    Health* hero = core->MainPlayer()->GetComponent<Health>();
    const double full = hero->CurrentHealth();
    // Shows that the living boss does hurt the hero; without this the unchanged health at the end
    // would prove nothing.
    GRVUltis::CalculateDamage(hero, 10, boss, nullptr, nullptr);
    const double hit = hero->CurrentHealth();
    EXPECT_LT(hit, full);
    // The dead boss must still exist, as it is passed as the attacker once more.
    boss->GetComponent<Health>()->DestroyOnDeath = false;
    boss->GetComponent<Health>()->Kill();
    GRVUltis::CalculateDamage(hero, 10, boss, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(hero->CurrentHealth(), hit);
}

TEST_F(RunDamageTest, AHitFlashesTheActorForAMomentAndTheFlashGoesAgain) {
    Play();
    struct Case {
        const char* who;
        float seconds;  // how long the flash lasts
    };
    for (Case c : {Case{"enemy", 0.1f}, Case{"hero", 0.15f}}) {
        SCOPED_TRACE(c.who);
        Character* actor = std::string(c.who) == "hero" ? core->MainPlayer() : Enemy();
        ASSERT_TRUE(actor->fillColors.empty());
        GRVUltis::CalculateDamage(actor->GetComponent<Health>(), 1, nullptr, nullptr, nullptr);
        ASSERT_EQ(actor->fillColors.size(), 1u) << "the hit pushes its flash";
        // The margin of 0.05 s carries the wait past the end of the flash: 0.15 s for the enemy,
        // 0.2 s for the hero.
        Seconds(c.seconds + 0.05f);
        EXPECT_TRUE(actor->fillColors.empty()) << "and takes it off again";
    }
}

}  // namespace
