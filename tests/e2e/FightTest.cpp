// A run where the two sides fight: the game binary's trace of the first day of zone 1, and the run
// scene in process with an enemy put next to the hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "combat/weapons/Weapon.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/WeaponInstance.h"
#include "engine/GameObject.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterEquipmentController.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using namespace GRV::Scripts::Core;

// Checks fighting, weapons and equipment through the trace and through live objects. Events()
// picks the trace lines of one kind, and lines without an "event" field are passed over. The first
// test applies it to a trace file written by the game binary; the fixture's tests fill the same
// kind of list from a trace listener while the scene runs in process. There, Play() must come
// before Place() or HeldIds(), because it sets the hero and the weapon holder they work with.
std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : trace)
        if (e.value("event", "") == name) out.push_back(e);
    return out;
}

TEST(FightTest, TheHerosWeaponTakesTargetsHitsAndKillsEnemiesOnTheFirstDayOfZoneOne) {
    Testing::TempDir dir;
    const std::string file = (dir.path() / "t.jsonl").string();
    std::string output;
    Testing::MarkStoryDialoguesSeen(dir.path());
    const int code = Testing::RunGame("--headless --seed 1 --zone 1 --day 1 --frames 4000 --data-dir " +
                                          dir.path().string() + " --trace " + file,
                                      &output);
    ASSERT_EQ(code, 0) << output;
    std::vector<nlohmann::json> trace;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) trace.push_back(nlohmann::json::parse(line));

    // The hero enters holding its character's first default weapon and swings it at enemies.
    std::string hero;
    // The enemies the sword was aimed at, each name once; the hit count below accepts only damage
    // to these.
    std::set<std::string> struck;
    for (const auto& attack : Events(trace, "weapon_attack"))
        if (attack["weapon"] == "Sword") {
            hero = attack["owner"];
            struck.insert(attack["target"].get<std::string>());
        }
    ASSERT_FALSE(hero.empty()) << "no attack of the hero's sword";
    for (const std::string& target : struck) EXPECT_TRUE(target == "Slime1" || target == "Bat2") << target;

    int hits = 0, kills = 0;
    // An attack event names a target but doesn't prove a hit, so hits are counted from the damage
    // events, by cause and target.
    for (const auto& damage : Events(trace, "damage"))
        if (damage["cause"] == hero && struck.count(damage["target"].get<std::string>())) ++hits;
    // Deaths are matched by cause, so enemies that die in another way don't count, and the hero's
    // own death is left out.
    for (const auto& death : Events(trace, "death"))
        if (death["cause"] == hero && !death["hero"].get<bool>()) ++kills;
    EXPECT_GE(hits, 2);
    EXPECT_GE(kills, 1) << "an enemy killed by the hero's weapon, before the day's end kills the rest";
}

class FightRunTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        // Collects lines from here on, before StartRun(), so the list also holds what is traced
        // while the run starts.
        Engine::Trace::SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    }
    void Play() {
        StartRun();
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        hero = core->MainPlayer();
        holder = hero->GetComponent<CharacterHandleWeapon>();
        ASSERT_NE(holder, nullptr);
    }
    // Puts a level 1 enemy at an exact point and returns it at once, so a test can look at its
    // components before any frame runs.
    Character* Place(const char* id, Engine::Vector2 at) {
        return core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies", GameCoreManager::LayerEnemies, at,
                                           {}, false);
    }
    std::vector<std::string> HeldIds() const {
        std::vector<std::string> ids;
        // A reference whose weapon is gone shows as "?" and is not skipped, so a stale entry makes
        // the list comparison fail.
        for (const auto& w : holder->CurrentHandleWeapons()) ids.push_back(w.Get() ? w->WeaponID() : "?");
        return ids;
    }

    std::vector<nlohmann::json> trace;
    Character* hero = nullptr;
    CharacterHandleWeapon* holder = nullptr;
};

TEST_F(FightRunTest, TheHeroAndAnEnemyBesideItAttackEachOtherUntilTheEnemyDies) {
    Play();
    ASSERT_EQ(HeldIds(), std::vector<std::string>{"Sword"}) << "the character's first default weapon";
    Weapon* sword = holder->CurrentHandleWeapons().front().Get();
    EXPECT_EQ(sword->transform().position(), hero->transform().position() + Engine::Vector2(0.7f, 0))
        << "on the point of the layout for one weapon";

    // The slime stands 1.5 units to the left, while the sword is held 0.7 to the right.
    Character* slime = Place("Slime1", hero->transform().position() + Engine::Vector2(-1.5f, 0));
    ASSERT_NE(slime, nullptr);
    auto* slimeHolder = slime->GetComponent<CharacterHandleWeapon>();
    ASSERT_EQ(slimeHolder->CurrentHandleWeapons().size(), 1u)
        << "the enemy's own weapon, from its definition";
    EXPECT_EQ(slimeHolder->CurrentHandleWeapons().front()->WeaponID(), "EnemyBite");
    // Taken while the slime is alive, because the weapon can't be looked up through its holder
    // once the enemy has died.
    Engine::Ref<Engine::GameObject> bite = &slimeHolder->CurrentHandleWeapons().front()->gameObject();
    const std::string heroName = hero->gameObject().name();
    Seconds(3);

    bool heroAttacked = false, enemyAttacked = false, heroHurt = false, slimeKilled = false;
    // The fight may trace many attacks, and one matching event is enough to set each flag for
    // good.
    for (const auto& e : Events(trace, "weapon_attack")) {
        heroAttacked |= e["weapon"] == "Sword" && e["owner"] == heroName && e["target"] == "Slime1";
        enemyAttacked |= e["weapon"] == "EnemyBite" && e["owner"] == "Slime1" && e["target"] == heroName;
    }
    for (const auto& e : Events(trace, "damage"))
        heroHurt |= e["target"] == heroName && e["cause"] == "Slime1";
    for (const auto& e : Events(trace, "death"))
        slimeKilled |= e["object"] == "Slime1" && e["cause"] == heroName;
    EXPECT_TRUE(heroAttacked);
    EXPECT_TRUE(enemyAttacked);
    EXPECT_TRUE(heroHurt);
    EXPECT_TRUE(slimeKilled);
    // The dead enemy's weapon went back to the pool "Weapon" with its death.
    ASSERT_TRUE(bite);
    // Belonging to a pool while inactive is what tells a returned weapon from one that was
    // destroyed or is still in use.
    EXPECT_NE(Engine::Pool::PoolOf(bite.Get()), nullptr);
    EXPECT_FALSE(bite->activeSelf());
}

TEST_F(FightRunTest, WeaponsAddedByTheRunManagerAndTheInventoryAreLaidOutAndTakenAway) {
    Play();
    auto record = std::make_shared<WeaponInstance>();
    record->weaponID = "Pistol";
    Weapon* pistol = core->AddWeapon(record, hero);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(HeldIds(), (std::vector<std::string>{"Sword", "Pistol"}));
    EXPECT_EQ(Engine::Pool::PoolOf(&pistol->gameObject()), nullptr) << "a weapon of its own, not pooled";
    EXPECT_EQ(pistol->Owner(), hero);
    const Engine::Vector2 at = hero->transform().position();
    // Two weapons are laid out on both sides of the hero: the sword stays at +0.7 and the pistol
    // takes -0.7.
    EXPECT_EQ(holder->CurrentHandleWeapons()[0]->transform().position(), at + Engine::Vector2(0.7f, 0));
    EXPECT_EQ(pistol->transform().position(), at + Engine::Vector2(-0.7f, 0));
    auto unknown = std::make_shared<WeaponInstance>();
    unknown->weaponID = "NoSuchWeapon";
    // An id that names no weapon gives null, and the list checked after the knife is added shows
    // that nothing was equipped for it.
    EXPECT_EQ(core->AddWeapon(unknown, hero), nullptr);

    // A weapon picked up into the run inventory is equipped; taking it out unequips it.
    Inventory& inventory = *hero->Data->inventory;
    // No frame runs between the inventory calls and the checks, so equipping and unequipping must
    // happen inside AddItem and RemoveItem.
    std::shared_ptr<SlotInventory> knife = inventory.AddItem("Knife", CategoryItem::Weapon, 1);
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(HeldIds(), (std::vector<std::string>{"Sword", "Pistol", "Knife"}));
    // The knife's slot holds one item, so removing one empties it; the weapons that didn't come
    // from this slot stay in the hero's hands.
    inventory.RemoveItem(knife, 1);
    EXPECT_EQ(HeldIds(), (std::vector<std::string>{"Sword", "Pistol"}));
}

TEST_F(FightRunTest, ADeadHeroHoldsNoWeaponsOrBoosters) {
    Play();
    // Measured before the boots are added: they raise the count by one, and death must bring it
    // back to exactly this number.
    const size_t statsBefore = hero->statsInstance.size();
    std::shared_ptr<SlotInventory> boots =
        hero->Data->inventory->AddItem("IronBoots", CategoryItem::ItemEquip, 1);
    ASSERT_NE(boots, nullptr);
    auto* equipment = hero->GetComponent<CharacterEquipmentController>();
    // Boosters are looked up by the slot's address. The test's own shared pointer keeps that slot
    // alive, so the same lookup still works after death.
    EXPECT_EQ(equipment->BoosterCount(boots.get()), 1u);
    EXPECT_EQ(hero->statsInstance.size(), statsBefore + 1);
    // Without a weapon in hand here, the empty list after death would prove nothing.
    ASSERT_FALSE(holder->CurrentHandleWeapons().empty());

    // The checks follow without a frame between, so weapons, equipment and stats must all be
    // cleared during Kill() itself.
    hero->GetComponent<Health>()->Kill();
    EXPECT_TRUE(hero->IsDead());
    EXPECT_TRUE(holder->CurrentHandleWeapons().empty());
    EXPECT_TRUE(equipment->SlotEquip().empty());
    EXPECT_EQ(equipment->BoosterCount(boots.get()), 0u);
    EXPECT_EQ(hero->statsInstance.size(), statsBefore);
}

}  // namespace
