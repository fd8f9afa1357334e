/*
 * Tests the saved record of a character: the event raised when experience is set, the weapon
 * instances and character definition it looks up, and the stat choices offered on level-up. Those
 * choices are positions in the character's stat list, stored in the record until a new draw
 * replaces them. The level-up tests share a fixture with five stats and cover a plain draw, a draw
 * restricted by the hero's limits, and choices read back from saved data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/inventory/ChangeExpEvent.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/TestCatalogue.h"
#include "data/stats/StatInstance.h"
#include "data/stats/controllers/PassiveStatControllers.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;

namespace {

TEST(CharacterInstanceSaveTest, SettingExperienceAlwaysRaisesTheEvent) {
    CharacterInstanceSave record;
    int raised = 0;
    // The listener captures locals by reference, so it has to be removed before this test returns;
    // otherwise a later event would reach variables that are gone.
    auto id = Engine::EventBus::AddListener<ChangeExpEvent>([&](const ChangeExpEvent& e) {
        EXPECT_EQ(e.Data, &record);
        ++raised;
    });
    record.SetCurrentExp(5);
    record.SetCurrentExp(5);
    Engine::EventBus::RemoveListener<ChangeExpEvent>(id);
    EXPECT_EQ(raised, 2) << "also when the value is unchanged";
    EXPECT_EQ(record.CurrentExp(), 5);
}

TEST(CharacterInstanceSaveTest, WeaponInstancesAreTheWeaponSlotsWithSavedState) {
    Testing::TestCatalogue catalogue;
    CharacterInstanceSave record;
    // Four slots are filled and two must come back. The ring drops out by its category and the
    // second Blade because it carries no instance.
    auto blade = std::make_shared<WeaponInstance>();
    auto bow = std::make_shared<WeaponInstance>();
    record.inventory->AddItem("Blade", CategoryItem::Weapon, 1, blade);
    record.inventory->AddItem("Ring", CategoryItem::ItemEquip, 1, std::make_shared<ItemInstance>());
    record.inventory->AddItem("Blade", CategoryItem::Weapon, 1);  // no saved state
    record.inventory->AddItem("Bow", CategoryItem::Weapon, 1, bow);
    // Shared pointers compare by address, so this asks for the very same instances, in slot order.
    EXPECT_EQ(record.weaponInstances(), (std::vector<std::shared_ptr<WeaponInstance>>{blade, bow}));
    EXPECT_EQ(record.CharacterItem(), nullptr) << "no id";
    record.characterID = "Hero2";
    ASSERT_NE(record.CharacterItem(), nullptr);
    EXPECT_EQ(record.CharacterItem()->ID, "Hero2");
    // Changing the id after a lookup must lead to a new lookup, not to the Hero2 found before.
    record.characterID = "Hero3";
    EXPECT_EQ(record.CharacterItem()->ID, "Hero3") << "the cache follows the id";
}

// Boots the engine and gives the character five stats, so a valid choice is a position from 0 to
// 4.
class LevelUpChoicesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        for (const char* id : {"Damage", "Armor", "Speed", "Luck", "Dodge"}) {
            StatConfig config;
            config.StatID = id;
            character.stats.push_back(config);
        }
    }
    // Takes a copy because sorting would otherwise change the caller's order. Sorting comes first,
    // as adjacent_find sees only equal neighbours.
    static bool Distinct(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return std::adjacent_find(v.begin(), v.end()) == v.end();
    }

    CharacterItem character;
    CharacterInstanceSave record;
};

TEST_F(LevelUpChoicesTest, StoredChoicesComeBackAndANewDrawGivesThreeDistinctPositions) {
    // The record starts without stored choices, so the first call has to draw. The second call
    // must then return the same positions in the same order.
    std::vector<int> first = record.GetArrayIndexStatUpLevel(character, nullptr);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(Distinct(first));
    EXPECT_EQ(record.GetArrayIndexStatUpLevel(character, nullptr), first) << "kept until a card is taken";
    // Order counts in this set. Five positions give 5 * 4 * 3 = 60 ordered triples, so twenty
    // equal draws in a row are next to impossible if the triples are about equally likely.
    std::set<std::vector<int>> draws;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> next = record.NewArrayIndexStatUpLevel(character, nullptr);
        ASSERT_EQ(next.size(), 3u);
        EXPECT_TRUE(Distinct(next));
        for (int p : next) EXPECT_TRUE(p >= 0 && p < 5);
        draws.insert(next);
    }
    EXPECT_GT(draws.size(), 1u) << "the draw is random";
}

TEST_F(LevelUpChoicesTest, OnlyEligibleStatsAreDrawnAndFewerThanThreeWhenFewerQualify) {
    // The hero's own Damage is 10 and Armor 3: Damage is at its limit of 5, Armor below its 5.
    auto* hero = Engine::GameObject::Create("Hero")->AddComponent<Character>();
    StatConfig damage, armor;
    damage.StatID = "Damage";
    damage.baseUnit = 10;
    armor.StatID = "Armor";
    armor.baseUnit = 3;
    for (StatConfig* c : {&damage, &armor}) {
        // Both stats use the same controller type; what separates them is the StatID and the
        // baseUnit handed to InitData.
        auto controller = std::make_shared<DamageStatController>();
        hero->statsInstance.push_back(controller);
        controller->InitData(hero, std::make_shared<StatInstance>(c->StatID, 1), c);
    }
    // With a limit of 5, Damage at 10 is out and Armor at 3 is still in. The list is then cut to
    // these two, so the positions are 0 and 1.
    for (auto& s : character.stats) s.maxUnit = 5;
    character.stats.resize(2);  // Damage and Armor
    std::vector<int> picks = record.NewArrayIndexStatUpLevel(character, hero);
    // The result holds a position and not a stat value: 1 is where Armor stands in the list.
    EXPECT_EQ(picks, std::vector<int>{1}) << "only Armor is below its limit; the draw still ends";

    character.stats[0].maxUnit = 0;  // no limit
    picks = record.NewArrayIndexStatUpLevel(character, hero);
    // The draw order is random, so the picks are sorted before they are compared.
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<int>{0, 1}));
}

TEST_F(LevelUpChoicesTest, SavedChoicesOutsideTheStatsAreDrawnAgain) {
    // As a save file could bring them back.
    nlohmann::json saved = Engine::WriteRecord(record);
    // One case each for a position past the last stat, a negative one and a repeated one. The rest
    // of the saved record stays as it was written.
    for (const auto& bad : {nlohmann::json{0, 1, 9}, nlohmann::json{-1, 0, 1}, nlohmann::json{2, 2, 3}}) {
        saved["arrayIndexStatUpLevel"] = bad;
        CharacterInstanceSave loaded;
        ASSERT_TRUE(Engine::ReadRecord(saved, loaded, "test"));
        // Loading keeps the three bad values as they are; they are replaced when the choices are
        // asked for, since that is when the stat list is at hand.
        ASSERT_EQ(loaded.StoredStatUpChoices().size(), 3u);
        std::vector<int> picks = loaded.GetArrayIndexStatUpLevel(character, nullptr);
        EXPECT_TRUE(Distinct(picks)) << bad.dump();
        for (int p : picks) EXPECT_TRUE(p >= 0 && p < 5) << bad.dump();
    }
    // Valid choices must survive a reload unchanged, including their order.
    saved["arrayIndexStatUpLevel"] = {4, 0, 2};
    CharacterInstanceSave loaded;
    ASSERT_TRUE(Engine::ReadRecord(saved, loaded, "test"));
    EXPECT_EQ(loaded.GetArrayIndexStatUpLevel(character, nullptr), (std::vector<int>{4, 0, 2}));
}

}  // namespace
