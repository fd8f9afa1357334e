// The sounds actors make in a run: the hero hurt and dying, an enemy and a boss dying, and the boss
// warning, each played by the feedback chain or audio behaviour authored for it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/core/ShowBossEvent.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using namespace GRV::Scripts::Core;

class ActorSoundsTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        Engine::Trace::SetListener([this](const nlohmann::json& line) {
            if (line.value("event", "") == "sound_play" && line.value("played", false))
                sounds.push_back(line["group"]);
        });
    }
    void Play() {
        StartRun();
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        hero = core->MainPlayer();
        sounds.clear();  // the start jingle
    }
    // Far from the hero, so nobody hits anybody unless the test says so.
    Character* Place(const char* id, bool isBoss = false) {
        return core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies", GameCoreManager::LayerEnemies,
                                           hero->transform().position() + Engine::Vector2(8, 8), {}, isBoss);
    }
    static size_t Players(const Character& actor) {
        return actor.gameObject().GetComponents<Engine::FeedbackPlayer>().size();
    }

    Character* hero = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(ActorSoundsTest, TheHeroIsHeardHurtAndDyingAndEnemiesAndBossesDying) {
    Play();
    Health* heroHealth = hero->GetComponent<Health>();
    heroHealth->CauseDamage(1, nullptr, nullptr, nullptr);
    heroHealth->CauseDamage(-1, nullptr, nullptr, nullptr);  // a heal makes no hurt sound

    // A pooled enemy dies twice, set up anew between its lives, and keeps its one death chain.
    Character* slime = Place("Slime1");
    ASSERT_NE(slime, nullptr);
    const size_t players = Players(*slime);
    slime->GetComponent<Health>()->Kill();
    Character* again = Place("Slime1");
    ASSERT_EQ(again, slime) << "the pool's slime, reused";
    EXPECT_EQ(Players(*again), players);
    again->GetComponent<Health>()->Kill();

    // A boss dies with its model's own chain, not the monster's.
    Character* boss = Place("Boss1", true);
    ASSERT_NE(boss, nullptr);
    boss->GetComponent<Health>()->Kill();

    heroHealth->Kill();
    EXPECT_EQ(sounds, (std::vector<std::string>{"character_hurt", "monster_die", "monster_die",
                                                "boss_explosion", "character_die"}));
}

TEST_F(ActorSoundsTest, TheBossWarningIsHeardWhenItOpensAndNotWhenTheBossArrives) {
    Play();
    Engine::EventBus::Trigger(ShowBossEvent{});
    Engine::EventBus::Trigger(ShowBossEvent{});  // already open: no second alert
    ASSERT_NE(Place("Boss2", true), nullptr);    // the boss's own arrival
    EXPECT_EQ(sounds, std::vector<std::string>{"boss_alert"});
}

}  // namespace
