// The achievement kinds on real actors of a bare headless scene: each counts from its own event and
// only while started, toward the target of its record's level; the description template; the clone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/achievements/AchievementInstance.h"
#include "data/achievements/AchievementItem.h"
#include "data/achievements/AchievementKinds.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/WeaponCollection.h"
#include "data/save/MainGameData.h"
#include "engine/Asset.h"
#include "run/damage/DamageFixture.h"

namespace {

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::SoScript::SaveData::MainGameData;

// Drives single achievement controllers without the manager. Each one is read from JSON, cloned
// and bound to a fresh record by Controller(), then fed with real kills or events triggered on the
// engine's event bus, after which its progress and target are compared. A controller counts
// between OnStart and OnDestroy, so a test that starts one also destroys it. The main save record
// in the register is shared state: SetUp swaps in an empty one and TearDown puts the former one
// back. Change notices are collected along the way, so tests can also tell when progress moved
// silently.
class AchievementKindsTest : public Testing::DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
        ASSERT_NE(reg, nullptr);
        ASSERT_NE(Engine::Assets::Load<WeaponCollection>("WeaponCollection"), nullptr);
        savedMain = reg->mainGameSaveData->Value();
        // The empty record goes in before any controller is built, because a kind may read it
        // already in Init, as the count of owned characters does.
        reg->mainGameSaveData->SetValueRaw(std::make_shared<MainGameData>());
        // Keeps the progress at the moment of each notice, not the record itself, so that later
        // changes to the same record cannot alter what was collected.
        changes = Engine::EventBus::AddListener<AchievementChangeEvent>(
            [this](const AchievementChangeEvent& e) { changed.push_back(e.data->current); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be off the bus before the fixture is
        // destroyed.
        Engine::EventBus::RemoveListener<AchievementChangeEvent>(changes);
        reg->mainGameSaveData->SetValueRaw(savedMain);
        DamageFixture::TearDown();
    }

    // A controller read from data, as a definition's prototype is, then cloned and given a record.
    std::shared_ptr<IAchievementController> Controller(const nlohmann::json& data, int level = 1) {
        std::shared_ptr<IAchievementController> prototype;
        // The "type" entry picks the concrete kind behind the interface, which is how one helper
        // can build them all.
        EXPECT_TRUE(Engine::ReadRecord(data, prototype, "test")) << data.dump();
        if (!prototype) return nullptr;
        // The prototype dies when this function returns, so the clone under test has to stand on
        // its own.
        auto clone = prototype->Clone();
        auto record = std::make_shared<AchievementInstance>();
        record->achievementID = "Test";
        // The level is set before Init, since the target a controller reports depends on the level
        // of its record.
        record->level = level;
        clone->Init(record);
        return clone;
    }
    // An enemy (or, with team "Player", the hero) of a catalogue id.
    Character* Enemy(const std::string& id, const std::string& team = "Enemies") {
        Character* actor = Actor(id, team);
        actor->Data = std::make_shared<CharacterInstanceSave>();
        actor->Data->characterID = id;
        return actor;
    }
    // A level of 0 leaves dataExtend empty, which gives the tests a slot that names a weapon but
    // has no weapon data.
    static std::shared_ptr<SlotInventory> Slot(const std::string& item, CategoryItem category,
                                               int level = 0) {
        auto slot = std::make_shared<SlotInventory>();
        slot->item = item;
        slot->cateGory = category;
        slot->quantity = 1;
        if (level > 0) {
            auto weapon = std::make_shared<WeaponInstance>();
            weapon->weaponID = item;
            weapon->levelWeapon = level;
            slot->dataExtend = weapon;
        }
        return slot;
    }
    // A value with no rule for growing with the level: at level 1, Target(10) is simply 10.
    static nlohmann::json Target(double value) { return {{"baseUnit", value}}; }

    VariablesAndEventsRegister* reg = nullptr;
    std::shared_ptr<MainGameData> savedMain;
    uint64_t changes = 0;
    // Progress values in the order in which the change notices arrived, from every controller
    // alive in the test.
    std::vector<double> changed;
};

TEST_F(AchievementKindsTest, EachKindCountsFromItsOwnEventOnlyWhileStarted) {
    // The two items differ in nothing but their ID, so the coin case shows that the ID decides
    // what is counted.
    BaseItem coin, gem;
    coin.ID = "Coin";
    gem.ID = "Gem";
    // These two are created once, because the events that use them merely refer to them. The kill
    // cases create new actors inside their lambdas instead, so each round has living enemies to
    // kill.
    Character* hero = Enemy("Hero", "Player");
    Character* enemy = Enemy("Bat2");
    Quorvale::Scripts::SoScript::DailyReward::ItemDailyRewardInfo day;

    struct Case {
        const char* name;
        nlohmann::json data;
        std::function<void()> events;  // raised twice: started, then after OnDestroy
        double expected;
    };
    const std::vector<Case> cases = {
        {"kill of one enemy id",
         {{"type", "AchievementKillEnemy"}, {"enemyID", {{"enemyID", "Slime1"}}}, {"enemyCount", Target(10)}},
         [&] {
             // One matching and one other enemy die, so a count of 1 proves that the id is
             // compared.
             HealthOf(Enemy("Slime1"))->Kill();
             HealthOf(Enemy("Bat2"))->Kill();
         },
         1},
        {"kill of any enemy",
         {{"type", "AchievementKillCountEnemy"}, {"enemyCount", Target(10)}},
         [&] {
             HealthOf(Enemy("Slime1"))->Kill();
             HealthOf(Enemy("Bat2"))->Kill();
             // The third death is on the player's team and is left out: three deaths, two counted.
             HealthOf(Enemy("Ally", "Player"))->Kill();
         },
         2},
        {"coins collected",
         {{"type", "AchievementCollectCoin"}, {"countCollect", Target(100)}},
         [&] {
             // Progress grows by the amount in the event, not by one per event: 7 coins give 7,
             // and the 3 gems add nothing.
             Engine::EventBus::Trigger(CollectItemEvent{hero, &coin, 7});
             Engine::EventBus::Trigger(CollectItemEvent{hero, &gem, 3});
         },
         7},
        {"shop re-rolls",
         {{"type", "AchievementRollCard"}, {"countRoll", Target(10)}},
         [&] {
             // The number carried by the event plays no part: values 0 and 1 count as two
             // re-rolls, not as their sum.
             Engine::EventBus::Trigger(Quorvale::Scripts::UI::ReRollEvent{0});
             Engine::EventBus::Trigger(Quorvale::Scripts::UI::ReRollEvent{1});
         },
         2},
        {"items sold",
         {{"type", "AchievementSellEquipmentItem"}, {"countSell", Target(10)}},
         [&] {
             using Quorvale::Scripts::UI::InfoItems::SellItemEvent;
             // Weapons and equipment count, while a currency slot and an event without a slot do
             // not: two of four. The empty event also checks that a missing slot is tolerated.
             Engine::EventBus::Trigger(SellItemEvent{Slot("Pistol", CategoryItem::Weapon, 1)});
             Engine::EventBus::Trigger(SellItemEvent{Slot("Helmet", CategoryItem::ItemEquip)});
             Engine::EventBus::Trigger(SellItemEvent{Slot("Gem", CategoryItem::Currency)});
             Engine::EventBus::Trigger(SellItemEvent{});
         },
         2},
        {"damage taken from enemies",
         {{"type", "AchievementTakenDamage"}, {"damageTaken", Target(100)}},
         [&] {
             // Of the three hits, just the enemy's on the hero counts. The hero's own hit on the
             // enemy and the hit with no source would each add 40, so a wrong rule shows at once
             // against 12.5.
             Engine::EventBus::Trigger(
                 GRVUltis::DamageEvent{nullptr, nullptr, enemy, HealthOf(hero), false, 12.5});
             Engine::EventBus::Trigger(
                 GRVUltis::DamageEvent{nullptr, nullptr, hero, HealthOf(enemy), false, 40});
             Engine::EventBus::Trigger(
                 GRVUltis::DamageEvent{nullptr, nullptr, nullptr, HealthOf(hero), false, 40});
         },
         12.5},
        {"dodges of the hero",
         {{"type", "AchievementDodge"}, {"countDodge", Target(10)}},
         [&] {
             Engine::EventBus::Trigger(GRVUltis::DodgeEvent{HealthOf(hero)});
             Engine::EventBus::Trigger(GRVUltis::DodgeEvent{HealthOf(enemy)});
         },
         1},
        {"daily rewards",
         {{"type", "AchievementDailyReward"}, {"dailyRewardCount", Target(7)}},
         [&] {
             using Quorvale::Scripts::SoScript::DailyReward::DailyRewardEvent;
             Engine::EventBus::Trigger(DailyRewardEvent{&day});
             // An event without a day's data must be ignored, leaving one reward from two events.
             Engine::EventBus::Trigger(DailyRewardEvent{nullptr});
         },
         1},
    };
    // The events are raised three times per case: before OnStart, while started, and after
    // OnDestroy. Progress must read 0, then the expected value, then still the expected value; a
    // listener left on the bus would make the last round add to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = Controller(c.data);
        ASSERT_NE(controller, nullptr);
        c.events();
        EXPECT_EQ(controller->Current(), 0) << "nothing counts before OnStart";
        controller->OnStart();
        c.events();
        EXPECT_DOUBLE_EQ(controller->Current(), c.expected);
        controller->OnDestroy();
        c.events();
        EXPECT_DOUBLE_EQ(controller->Current(), c.expected) << "nothing counts after OnDestroy";
    }
}

TEST_F(AchievementKindsTest, AKillCountAtLevelTwoIsCompleteAtItsLevelsTargetAndNotBelow) {
    // The target is 25 at level 1 and 25 + 25 = 50 at level 2.
    const nlohmann::json data = {
        {"type", "AchievementKillCountEnemy"},
        {"enemyCount",
         {{"baseUnit", 25},
          {"mathLevelUp",
           {{"type", "AddictiveLevel"}, {"extraEachLevel", {{{"fromLevel", 2}, {"value", 25}}}}}}}}};
    auto levelOne = Controller(data, 1), levelTwo = Controller(data, 2);
    EXPECT_EQ(levelOne->Destination(), 25);
    EXPECT_EQ(levelTwo->Destination(), 50);
    levelOne->OnStart();
    levelTwo->OnStart();
    // Stops one short of the higher target, so the next kill alone has to make the difference
    // between open and complete.
    for (int i = 0; i < 49; ++i) HealthOf(Enemy("Slime1"))->Kill();
    EXPECT_TRUE(levelOne->IsComplete());
    EXPECT_FALSE(levelTwo->IsComplete()) << "49 of 50";
    HealthOf(Enemy("Slime1"))->Kill();
    EXPECT_TRUE(levelTwo->IsComplete());
    EXPECT_EQ(levelOne->Current(), 50) << "both levels count every kill, each toward its own target";
    levelOne->OnDestroy();
    levelTwo->OnDestroy();
}

TEST_F(AchievementKindsTest, SettingProgressToItsPresentValueRaisesNoChange) {
    auto controller = Controller({{"type", "AchievementRollCard"}, {"countRoll", Target(10)}});
    controller->SetCurrent(3);
    // The repeated 3 must leave no trace in the collected values. The controller was not started,
    // so setting progress directly does not depend on OnStart.
    controller->SetCurrent(3);
    controller->SetCurrent(4);
    EXPECT_EQ(changed, (std::vector<double>{3, 4}));
}

TEST_F(AchievementKindsTest, AWeaponUpgradeCountsAtTheStarAboveTheFirstLevelOfItsRank) {
    // Here Target(1) is the weapon rank being asked for, not a number of upgrades.
    auto controller =
        Controller({{"type", "AchievementUpgradeWeapon"}, {"star", 2}, {"rankWeapon", Target(1)}});
    controller->OnStart();
    auto raise = [](std::shared_ptr<SlotInventory> slot) {
        Engine::EventBus::Trigger(BehaviorInventoryEvent{nullptr, 0, std::move(slot)});
    };
    // Stars are the levels above the first, so level 2 is one star and level 3 is the two stars
    // wanted. The slots that must not count come first, because the matching one completes the
    // achievement.
    raise(Slot("Pistol", CategoryItem::Weapon, 2));
    EXPECT_FALSE(controller->IsComplete()) << "level 2 is one star";
    raise(Slot("Crossbow", CategoryItem::Weapon, 3));
    EXPECT_FALSE(controller->IsComplete()) << "a weapon of rank 2";
    raise(Slot("Pistol", CategoryItem::Weapon));
    EXPECT_FALSE(controller->IsComplete()) << "a slot without weapon data is ignored";
    raise(Slot("Pistol", CategoryItem::Weapon, 3));
    EXPECT_TRUE(controller->IsComplete());
    // Reaching the star is a single step: progress is 1, not the star number 2.
    EXPECT_EQ(controller->Current(), 1);
    controller->OnDestroy();
}

TEST_F(AchievementKindsTest, OwnedCharactersAreTakenAtInitWithoutANoticeAndAgainAtEachUnlock) {
    auto main = std::make_shared<MainGameData>();
    main->listCharacter = {{"Hero1", 1}, {"Hero2", 1}};
    reg->mainGameSaveData->SetValueRaw(main);
    auto controller = Controller({{"type", "AchievementCountUnlockCharacter"}, {"countUnlock", Target(3)}});
    // Init has already read the two owned characters from the main record, before OnStart and with
    // no event.
    EXPECT_EQ(controller->Current(), 2);
    EXPECT_TRUE(changed.empty());
    controller->OnStart();
    // The list is changed in place in the record the register holds, and before the event, so a
    // controller that reads the list on the event finds all three.
    main->listCharacter.push_back({"Hero3", 1});
    Engine::EventBus::Trigger(Quorvale::Scripts::UI::Popup::UnlockCharacterEvent{"Hero3", false});
    EXPECT_EQ(controller->Current(), 3);
    EXPECT_TRUE(controller->IsComplete());
    controller->OnDestroy();
}

TEST_F(AchievementKindsTest, DescriptionTokensAreFilledLastFirstInAnyCaseAndUnknownOnesRemoved) {
    const nlohmann::json killCount = {
        {"type", "AchievementKillCountEnemy"},
        {"enemyCount",
         {{"baseUnit", 25},
          {"mathLevelUp",
           {{"type", "AddictiveLevel"}, {"extraEachLevel", {{{"fromLevel", 2}, {"value", 25}}}}}}}}};
    auto kills = Controller(killCount, 2);
    kills->SetCurrent(12);
    // FillTemplate is not reached through the controller interface, hence the cast to the core
    // class.
    auto* core = dynamic_cast<AchievementControllerCore*>(kills.get());
    ASSERT_NE(core, nullptr);
    struct Case {
        const char* text;
        const char* filled;
    };
    // Field names match in any case, so both spellings of the count give 50. Progress is filled
    // for [Current], whereas lower-case [current] is removed like an unknown name. In the last
    // text the inner token becomes 12, the brackets then left around "a 12" are not taken as a new
    // token, and the unclosed bracket stays.
    for (const Case& c : std::vector<Case>{
             {"Defeat [enemyCount] enemies ([Current]/[EnemyCount])", "Defeat 50 enemies (12/50)"},
             {"[nothing]left [current]", "left "},
             {"[a [Current]] [", "[a 12] ["},
         })
        EXPECT_EQ(core->FillTemplate(c.text), c.filled) << c.text;

    auto rolls = Controller({{"type", "AchievementRollCard"}, {"countRoll", Target(30)}});
    // A fraction keeps its decimals (4.5), while whole progress is written without any, as in
    // 12/50 above.
    rolls->SetCurrent(4.5);
    EXPECT_EQ(dynamic_cast<AchievementControllerCore&>(*rolls).FillTemplate("Roll [countRoll] ([Current])"),
              "Roll 30 (4.5)");

    ASSERT_NE(GameConfig::Instance(), nullptr);
    // Index 2 is read below, so at least three ranks are needed.
    ASSERT_GT(GameConfig::Instance()->rankIcon.size(), 2u);
    auto upgrade = Controller({{"type", "AchievementUpgradeWeapon"}, {"star", 2}, {"rankWeapon", Target(2)}});
    // The rank parameter gives the configured name of the rank, not its number.
    EXPECT_EQ(upgrade->GetParameter("rankweapon"), GameConfig::Instance()->rankIcon[2].rankName);
    EXPECT_EQ(upgrade->GetParameter("star"), "2");
    EXPECT_EQ(upgrade->GetParameter("Star"), "") << "the name asked for is already in lower case";
}

TEST_F(AchievementKindsTest, AnAchievementsDescriptionAndNameComeFromItsDefinition) {
    AchievementItem item;
    item.ID = "Rolls";
    item.Names[0] = DictionaryString("Default", LocalizeString("Shopaholic"));
    item.Descriptions[0] =
        DictionaryString("Default", LocalizeString("Re-roll [countRoll] times ([Current])"));
    auto controller = Controller({{"type", "AchievementRollCard"}, {"countRoll", Target(10)}});
    // The controller is given a pointer to a local, so the item has to stay alive as long as its
    // texts are asked for.
    controller->SetAchievementItem(&item);
    controller->SetCurrent(3);
    EXPECT_EQ(controller->GetAchievementName(), "Shopaholic");
    EXPECT_EQ(controller->GetDescription(), "Re-roll 10 times (3)");
}

TEST_F(AchievementKindsTest, AClonesCarriesTheTuningFieldsAndNeitherProgressNorDefinition) {
    auto original = Controller({{"type", "AchievementKillEnemy"},
                                {"enemyID", {{"enemyID", "Slime1"}, {"level", 3}}},
                                {"enemyCount", Target(40)}});
    AchievementItem item;
    original->SetAchievementItem(&item);
    original->SetCurrent(5);
    // The clone is not given a record through Init, so progress must read 0 with no record behind
    // it, although the original stands at 5.
    auto clone = original->Clone();
    auto* kill = dynamic_cast<AchievementKillEnemy*>(clone.get());
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->enemyID.enemyID, "Slime1");
    EXPECT_EQ(kill->enemyCount.baseUnit, 40);
    EXPECT_EQ(kill->InstanceData(), nullptr);
    EXPECT_EQ(kill->GetAchievementItem(), nullptr);
    EXPECT_EQ(kill->Current(), 0);
}

}  // namespace
