// Every weapon of the catalogue fights as its kind in the run scene: each hero weapon, the hero's
// only weapon as --weapon makes it, attacks an enemy in its range and hurts it without a diagnostic;
// the enemies' and bosses' weapons, carried from their definitions, attack the hero. The binary
// refuses a --weapon id the catalogue does not have.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "combat/weapons/Weapon.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using namespace GRV::Scripts::Core;

std::string FieldOf(const std::string& id, const char* field) {
    std::ifstream in(Engine::Assets::Root() / "templates" / "weapons" / (id + ".json"));
    const nlohmann::json data = nlohmann::json::parse(in);
    return data.contains(field) ? data[field].dump() : "";
}

class WeaponKindsRunTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        Engine::Trace::SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    }
    // The run scene started afresh with the hero holding these weapons, made hard to kill and to push.
    Character* StartWith(std::vector<std::string> weapons) {
        if (booted_) Engine::Application::Shutdown();
        booted_ = false;
        reg->gameState->SetValueRaw(GameState::None);
        reg->worldEntities->Clear();
        trace.clear();
        GameCoreManager::StartOverride start;
        start.weapons = std::move(weapons);
        GameCoreManager::startOverride = start;
        StartRun();
        Seconds(2.1f);
        EXPECT_EQ(State(), GameState::Playing);
        Character* hero = core->MainPlayer();
        Sturdy(hero);
        return hero;
    }
    static void Sturdy(Character* actor) {
        Health* health = actor->GetComponent<Health>();
        health->MaxHealth = health->InitialHealth = 1e7;
        health->SetCurrentHealth(1e7);
        actor->GetComponent<CharacterMovement>()->AbleKnockBack = false;
    }
    Character* Place(const char* id, Engine::Vector2 at) {
        Character* enemy = core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies",
                                                       GameCoreManager::LayerEnemies, at, {}, false);
        EXPECT_NE(enemy, nullptr) << id;
        return enemy;
    }
    std::vector<const nlohmann::json*> Events(const std::string& name) const {
        std::vector<const nlohmann::json*> out;
        for (const auto& e : trace)
            if (e.value("event", "") == name) out.push_back(&e);
        return out;
    }
    std::vector<nlohmann::json> trace;
};

// Each hero weapon of the catalogue, the only weapon of the hero, meets an enemy inside its range:
// it attacks that enemy, its hits hurt it, each attack plays the weapon's cast sound, and nothing
// is reported on the way. Together they cover the hero's three kinds that fight at a distance (the
// lasers are the enemies' and the bosses', below).
TEST_F(WeaponKindsRunTest, EveryHeroWeaponOfTheCatalogueAttacksAndHurtsAnEnemyInItsRange) {
    auto* catalogue = Engine::Assets::Load<WeaponCollection>("WeaponCollection");
    ASSERT_NE(catalogue, nullptr);
    std::set<std::string> kinds;
    int walked = 0;
    for (const auto& ref : catalogue->weapons) {
        const WeaponItem* item = ref.Get();
        ASSERT_NE(item, nullptr);
        if (FieldOf(item->ID, "enemyAI") == "true") continue;  // the enemies' own, below
        const std::string id = item->ID;
        SCOPED_TRACE(id);
        ++walked;
        kinds.insert(nlohmann::json::parse(FieldOf(id, "kind")).get<std::string>());
        Engine::Log::BeginCapture();
        Character* hero = StartWith({id});
        auto& held = hero->GetComponent<CharacterHandleWeapon>()->CurrentHandleWeapons();
        ASSERT_EQ(held.size(), 1u);
        ASSERT_EQ(held.front()->WeaponID(), id);
        const float range = held.front()->rangeAttack;
        ASSERT_GT(range, 0);
        Character* enemy = Place("Golem7", hero->transform().position() + Engine::Vector2(range * 0.7f, 0));
        ASSERT_NE(enemy, nullptr);
        Sturdy(enemy);
        Seconds(4);
        const std::string log = Engine::Log::EndCapture();

        const std::string heroName = hero->gameObject().name(), enemyName = enemy->gameObject().name();
        int attacks = 0, hits = 0, sounds = 0;
        for (const nlohmann::json* e : Events("weapon_attack"))
            if ((*e)["weapon"] == id && (*e)["target"] == enemyName) ++attacks;
        for (const nlohmann::json* e : Events("damage"))
            if ((*e)["cause"] == heroName && (*e)["target"] == enemyName) ++hits;
        for (const nlohmann::json* e : Events("sound_play"))
            if ((*e)["group"].get<std::string>().find("_cast") != std::string::npos) ++sounds;
        EXPECT_GE(attacks, 2) << "attacks at the enemy within its range";
        EXPECT_GE(hits, 1) << "its hits hurt the enemy";
        EXPECT_EQ(FieldOf(id, "castSound").find("_cast") != std::string::npos, true);
        // One cast sound per attack of the hero's weapon (the enemy's own weapon has one too, when
        // it reaches the hero); the last attack's may fall after the last frame.
        int heroAttacks = 0;
        for (const nlohmann::json* e : Events("weapon_attack")) heroAttacks += (*e)["weapon"] == id ? 1 : 0;
        EXPECT_GE(sounds, heroAttacks - 1);
        EXPECT_EQ(log.find("warning:"), std::string::npos) << log;
        EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    }
    EXPECT_EQ(walked, 24);
    EXPECT_EQ(kinds, (std::set<std::string>{"projectile", "melee", "boomerang"}));
}

TEST(WeaponKindsTest, AnUnknownWeaponIsAUsageError) {
    std::string output;
    EXPECT_EQ(Testing::RunGame("--headless --frames 2 --weapon Sword --weapon Catapult", &output), 2);
    EXPECT_NE(output.find("Catapult"), std::string::npos) << output;
}

// Each enemy weapon kind, carried by an enemy of the catalogue beside the hero, aims at the hero and
// hurts it; the hero stays alive and out of the fight (no weapon of its own attacks).
TEST_F(WeaponKindsRunTest, TheEnemiesAndBossesWeaponsAttackTheHero) {
    Engine::Log::BeginCapture();
    Character* hero = StartWith({});  // sturdy and not pushed: it stays within the bite's reach
    for (const auto& w : hero->GetComponent<CharacterHandleWeapon>()->CurrentHandleWeapons())
        if (w.Get()) w->gameObject().SetActive(false);

    struct Case {
        const char* enemy;
        const char* weapon;
        Engine::Vector2 offset;
    };
    const Case cases[] = {
        {"Slime1", "EnemyBite", {-1.5f, 0}}, {"Frog3", "EnemySpit", {-4, 0}},
        {"LaserEye4", "EnemyLaser", {0, 5}}, {"Boss1", "BossRocket", {0, -6}},
        {"Boss2", "BossSlam", {2.5f, 2}},    {"Boss4", "BossLaser", {-6, 6}},
    };
    std::map<std::string, std::string> names;  // weapon -> its holder's name
    for (const Case& c : cases) {
        Character* enemy = Place(c.enemy, hero->transform().position() + c.offset);
        ASSERT_NE(enemy, nullptr);
        auto& held = enemy->GetComponent<CharacterHandleWeapon>()->CurrentHandleWeapons();
        ASSERT_EQ(held.size(), 1u) << c.enemy;
        EXPECT_EQ(held.front()->WeaponID(), c.weapon);
        names[c.weapon] = enemy->gameObject().name();
    }
    Seconds(6);
    const std::string log = Engine::Log::EndCapture();
    const std::string heroName = hero->gameObject().name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        bool attacked = false, hurt = false;
        for (const auto& e : trace) {
            const std::string event = e.value("event", "");
            attacked |= event == "weapon_attack" && e["weapon"] == c.weapon && e["target"] == heroName;
            hurt |= event == "damage" && e["target"] == heroName && e["cause"] == names[c.weapon];
        }
        EXPECT_TRUE(attacked);
        EXPECT_TRUE(hurt);
    }
    EXPECT_EQ(log.find("warning:"), std::string::npos) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
}

}  // namespace
