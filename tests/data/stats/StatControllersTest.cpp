/*
 * Checks the controllers that turn stats into totals for characters and weapons, and the two that
 * push their total into a Health component. A total starts from the controller's own value, adds
 * the boosters with the same stat id from the actor's statsInstance list, and is then held to a
 * cap from the character or the game. The fixture boots the engine, fills a test catalogue, sets
 * the caps and puts the game into Playing. Helpers then build an actor, give it an initialised
 * controller and add boosters; a booster reaches Health only after OnRefreshData.
 */
#include <gtest/gtest.h>

#include <deque>

#include "combat/weapons/Weapon.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/TestCatalogue.h"
#include "data/stats/AddictiveLevel.h"
#include "data/stats/BoosterStat.h"
#include "data/stats/BoosterWeaponStat.h"
#include "data/stats/StatCollection.h"
#include "data/stats/StatItem.h"
#include "data/stats/controllers/BaseWeaponStatController.h"
#include "data/stats/controllers/HealHeathStatController.h"
#include "data/stats/controllers/HealthStatController.h"
#include "data/stats/controllers/PassiveStatControllers.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "run/actors/Character.h"
#include "run/core/GameState.h"
#include "run/damage/Health.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;

namespace {

// A concrete class is needed to create the base template, which takes the derived class as its
// parameter. Nothing is overridden, so the tests see the base's own arithmetic.
class TestWeaponStatController : public BaseWeaponStatController<TestWeaponStatController> {
    ENGINE_SERIALIZABLE(TestWeaponStatController)
};

class StatControllersTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        catalogue = std::make_unique<Testing::TestCatalogue>();
        // Three caps on Damage cover the order of the search: 120 and 30 on characters, 200 in the
        // game's table. Hero3 gets none and falls back to 200.
        CharacterCollection::Instance()->GetCharacterData("Hero1")->maxStatConfig = {{"Damage", 120}};
        CharacterCollection::Instance()->GetCharacterData("Hero2")->maxStatConfig = {{"Damage", 30}};
        GameConfig::Instance()->maxStatConfig = {{"Damage", 200}, {"Armor", 50}};

        state = static_cast<GameStateVariable*>(
            Engine::Assets::Add(std::make_unique<GameStateVariable>(), "TestState"));
        auto reg = std::make_unique<VariablesAndEventsRegister>();
        reg->gameState = state;
        Engine::Log::BeginCapture();  // the other entries stay empty here, and say so
        Engine::Assets::Add(std::move(reg), "TestRegister");
        Engine::Log::EndCapture();
        // The health tests rely on this: current health follows the maximum in Playing but not in
        // PrePlay.
        state->SetValue(GameState::Playing);
    }
    void TearDown() override {
        // The catalogue is released while the engine is still up, before the base class takes it
        // down.
        catalogue.reset();
        EngineFixture::TearDown();
    }

    Character* Actor(const std::string& characterID, int upgrade = 1) {
        auto* character = Engine::GameObject::Create(characterID)->AddComponent<Character>();
        character->Data = std::make_shared<CharacterInstanceSave>();
        character->Data->characterID = characterID;
        character->Data->levelCharacterUpgrade = upgrade;
        return character;
    }
    template <class T>
    std::shared_ptr<T> Own(Character* character, const std::string& stat, double base, int level = 1) {
        StatConfig& config = configs.emplace_back();
        config.StatID = stat;
        config.baseUnit = base;
        auto controller = std::make_shared<T>();
        // The controller joins the list before InitData, because percent boosters take their base
        // from a controller found there. InitData also receives the address of the config, which
        // therefore must not move.
        character->statsInstance.push_back(controller);
        controller->InitData(character, std::make_shared<StatInstance>(stat, level), &config);
        return controller;
    }
    std::shared_ptr<BoosterStat> Boost(Character* character, const std::string& stat, double value,
                                       bool percent) {
        auto booster = std::make_shared<BoosterStat>();
        booster->stat.StatID = stat;
        booster->stat.baseUnit = value;
        booster->percent = percent;
        character->statsInstance.push_back(booster);
        return booster;
    }

    std::unique_ptr<Testing::TestCatalogue> catalogue;
    GameStateVariable* state = nullptr;
    // Adding to the end of a deque leaves references to its elements valid; a vector could move
    // them and break the addresses given to earlier controllers.
    std::deque<StatConfig> configs;  // the definitions' configurations, alive as long as the test
};

TEST_F(StatControllersTest, TotalsSumEveryContributorAndTakeTheCharactersCapFirst) {
    struct Booster {
        double value;
        bool percent;
    };
    struct Case {
        const char* character;
        const char* stat;
        double base;
        std::vector<Booster> boosters;
        double total;
    };
    // For the percent case, 40 + 20 + 4 + 5 = 69, where compounding would give 40 x 1.5 x 1.1 + 5
    // = 71. The same controller class serves Luck and Armor too, so it is the stat id that decides
    // what is summed.
    const Case cases[] = {
        {"Hero1", "Luck", 100, {{20, false}, {10, true}}, 130},    // no cap anywhere
        {"Hero1", "Damage", 100, {{20, false}, {10, true}}, 120},  // the character's cap over the game's 200
        {"Hero3", "Damage", 300, {}, 200},                         // no character cap: the game's
        {"Hero1", "Armor", 100, {{20, false}, {10, true}}, 50},    // only the game has one
        {"Hero1",
         "Luck",
         40,
         {{50, true}, {10, true}, {5, false}},
         69},                                        // percents of the base, never compounded
        {"Hero1", "Luck", 10, {{-30, false}}, -20},  // no lower bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.character << " " << c.stat << " " << c.base);
        Character* actor = Actor(c.character);
        auto own = Own<DamageStatController>(actor, c.stat, c.base);
        Boost(actor, "Other", 1000, false);  // other ids never count
        for (const Booster& b : c.boosters) Boost(actor, c.stat, b.value, b.percent);
        EXPECT_DOUBLE_EQ(own->GetAllValueSameStat(), c.total);
    }
}

TEST_F(StatControllersTest, APercentBoosterWithoutBaseControllerAddsNothing) {
    Character* actor = Actor("Hero1");
    auto stray = std::make_shared<ArmorStatController>();
    StatConfig config;
    config.StatID = "Luck";
    config.baseUnit = 40;
    // The controller still counts its own 40 and the flat 5, giving 45. The 50% finds no base in
    // the list; with the controller listed it would add 20.
    stray->InitData(actor, std::make_shared<StatInstance>("Luck", 1), &config);  // not in the actor's list
    Boost(actor, "Luck", 50, true);
    Boost(actor, "Luck", 5, false);
    EXPECT_DOUBLE_EQ(stray->GetAllValueSameStat(), 45);
}

TEST_F(StatControllersTest, AWeaponStatAddsTheOwnersCappedTotalWithNoCapOfItsOwn) {
    Character* hero = Actor("Hero2");  // Damage capped at 30
    Own<DamageStatController>(hero, "Damage", 50);
    auto* weapon = Engine::GameObject::Create("Weapon")->AddComponent<Weapon>();
    weapon->SetOwner(hero);
    WeaponStatConfig config;
    config.StatID = "Damage";
    config.baseUnit = 10;
    auto own = std::make_shared<TestWeaponStatController>();
    weapon->statsInstance.push_back(own);
    own->InitData(hero, weapon, std::make_shared<WeaponStatInstance>("Damage", 1), &config);
    // The hero's 50 is cut to 30 before the weapon adds its 10, so the cap holds for the owner's
    // share and not for the sum.
    EXPECT_DOUBLE_EQ(own->GetAllValueMainCharacterStat(), 30);
    EXPECT_DOUBLE_EQ(own->GetAllValueSameStat(), 40) << "above the character's cap";

    auto booster = std::make_shared<BoosterWeaponStat>();
    booster->stat.StatID = "Damage";
    booster->stat.baseUnit = 50;
    booster->percent = true;
    weapon->statsInstance.push_back(booster);
    // 50% of 10 is 5, so the weapon's part is 15; the owner's 30 is not raised by it.
    EXPECT_DOUBLE_EQ(own->GetAllValueSelfStat(), 15) << "a percent of the weapon's own base";
    EXPECT_DOUBLE_EQ(own->GetAllValueSameStat(), 45);

    // Initialising again replaces the owner: the new actor has no Damage controller, so the
    // earlier 30 must not linger.
    own->InitData(Actor("Hero1"), weapon, std::make_shared<WeaponStatInstance>("Damage", 1), &config);
    EXPECT_DOUBLE_EQ(own->GetAllValueMainCharacterStat(), 0) << "an owner without that stat adds 0";
}

TEST_F(StatControllersTest, EnemiesUseTheirStatLevelHeroesTheirUpgradeLevelAndRaises) {
    auto power = std::make_unique<StatItem>();
    power->ID = "Power";
    power->listLevelUpRank = {{0, "Common", 2}};
    auto stats = std::make_unique<StatCollection>();
    stats->collectionStat.push_back(
        static_cast<StatItem*>(Engine::Assets::Add(std::move(power), "TestPower")));
    Engine::Assets::Add(std::move(stats), "TestStats");

    StatConfig& config = configs.emplace_back();
    config.StatID = "Power";
    config.baseUnit = 10;
    config.mathLevel = std::make_shared<AddictiveLevel>();  // +1 a level from level 2
    // Both actors get upgrade level 5, stat level 3 and the same config, so only the character id
    // can cause the different result. The hero's sum is 10 + 4 from the rule + 2 x 2 from raises.
    for (const char* id : {"Slime1", "Hero1"}) {
        Character* actor = Actor(id, 5);
        auto controller = std::make_shared<DamageStatController>();
        actor->statsInstance.push_back(controller);
        controller->InitData(actor, std::make_shared<StatInstance>("Power", 3), &config);
        if (std::string(id) == "Slime1")
            EXPECT_DOUBLE_EQ(controller->CurrentStatValue(), 12) << "the rule at stat level 3, no raises";
        else
            EXPECT_DOUBLE_EQ(controller->CurrentStatValue(), 18)
                << "the rule at upgrade level 5, plus 2 raises of 2";
    }
}

class HealthStatControllerTest : public StatControllersTest {
protected:
    void SetUp() override {
        StatControllersTest::SetUp();
        // Listening starts before the controller is initialised, so a change raised during
        // InitData would be recorded too. The Health component must exist by then, as the
        // controller writes the maximum to it.
        listener = Engine::EventBus::AddListener<HealthChange>(
            [this](const HealthChange& e) { changes.push_back(e); });
        hero = Actor("Hero1");
        health = hero->gameObject().AddComponent<Health>();
        controller = Own<HealthStatController>(hero, "Health", 100);
    }
    void TearDown() override {
        // The callback holds this fixture's pointer, so it is removed before anything else is torn
        // down.
        Engine::EventBus::RemoveListener<HealthChange>(listener);
        StatControllersTest::TearDown();
    }

    Character* hero = nullptr;
    Health* health = nullptr;
    std::shared_ptr<HealthStatController> controller;
    std::vector<HealthChange> changes;
    Engine::EventBus::ListenerId listener = 0;
};

TEST_F(HealthStatControllerTest, RaisingTheMaximumInPlayMovesCurrentHealthAndRaisesOneChange) {
    EXPECT_TRUE(changes.empty()) << "the same maximum changes nothing";
    auto booster = Boost(hero, "Health", 20, false);
    // The maximum goes from 100 to 120 and current health moves by the same 20, so a hero at full
    // health stays full.
    controller->OnRefreshData();
    EXPECT_DOUBLE_EQ(health->MaxHealth, 120);
    EXPECT_DOUBLE_EQ(health->InitialHealth, 120);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 120);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].mainObject, &hero->gameObject());
    EXPECT_DOUBLE_EQ(changes[0].previousHealth, 100);
    EXPECT_DOUBLE_EQ(changes[0].currentHealth, 120);
    EXPECT_EQ(changes[0].damageObject, nullptr);
    EXPECT_EQ(changes[0].characterCause, nullptr);
    EXPECT_EQ(changes[0].weaponCause, nullptr);
}

TEST_F(HealthStatControllerTest, InPrePlayOnlyTheMaximumChanges) {
    state->SetValue(GameState::PrePlay);
    Boost(hero, "Health", 20, false);
    controller->OnRefreshData();
    EXPECT_DOUBLE_EQ(health->MaxHealth, 120);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 100);
    EXPECT_TRUE(changes.empty());
}

TEST_F(HealthStatControllerTest, LoweringTheMaximumNeverKillsAndTheDeadStayDead) {
    // Setting health directly raises no event, so the single change counted below comes from the
    // refresh. The drop of 20 would take 15 to -5, and the result is held at 1.
    health->SetCurrentHealth(15);
    Boost(hero, "Health", -20, false);
    controller->OnRefreshData();
    EXPECT_DOUBLE_EQ(health->MaxHealth, 80);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 1) << "15 - 20 would leave the hero alive at -5";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_DOUBLE_EQ(changes[0].currentHealth, 1);

    changes.clear();
    // Zero health is the dead case: the maximum still rises to 100 - 20 + 50 = 130, but the gain
    // of 50 is not passed on, as it would bring the hero back.
    health->SetCurrentHealth(0);
    Boost(hero, "Health", 50, false);
    controller->OnRefreshData();
    EXPECT_DOUBLE_EQ(health->MaxHealth, 130);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(HealthStatControllerTest, RegenerationTakesItsTotal) {
    auto regen = Own<HealHeathStatController>(hero, "HealHeath", 4);
    Boost(hero, "HealHeath", 50, true);
    EXPECT_FLOAT_EQ(health->HealthPerTime, 4) << "set when initialised";
    // The booster alone does not change the component; the refresh recomputes the total as 4 + 50%
    // of 4 = 6.
    regen->OnRefreshData();
    EXPECT_FLOAT_EQ(health->HealthPerTime, 6);
}

TEST_F(StatControllersTest, CloneIsAFreshInstanceOfTheSameClassAndCapsSurviveAFailedSearch) {
    auto prototype = std::make_shared<HealthStatController>();
    std::unique_ptr<IStatController> clone = prototype->Clone();
    EXPECT_NE(dynamic_cast<HealthStatController*>(clone.get()), nullptr);
    // The clone carries no stat data, so InitData has to run before it can stand for an actor's
    // stat.
    EXPECT_EQ(clone->dataStatInstance(), nullptr);

    Character* actor = Actor("Hero1");
    auto own = Own<DamageStatController>(actor, "Damage", 500);
    EXPECT_DOUBLE_EQ(own->GetAllValueSameStat(), 120);
    StatConfig& other = configs.emplace_back();
    other.StatID = "Luck";
    other.baseUnit = 500;
    // The config now names Luck, which has no cap for Hero1 or for the game. The 120 found for
    // Damage stays in force, since without it the total would be 500.
    own->InitData(actor, std::make_shared<StatInstance>("Damage", 1), &other);
    EXPECT_DOUBLE_EQ(own->GetAllValueSameStat(), 120) << "the earlier cap stays when neither table has one";
}

}  // namespace
