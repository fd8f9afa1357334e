/*
 * Checks how item definitions answer look-ups and how they set up a character or a weapon. The
 * first three tests use definitions built by hand, without the engine fixture. The others run on
 * ActorSetUpTest, which registers a small catalogue of its own and creates one actor; InitData
 * then turns stat configs and saved records into the controllers kept in statsInstance. The
 * recording controllers give back the record, config and owner they were handed, so the tests can
 * compare them by address.
 */
#include <gtest/gtest.h>

#include "combat/weapons/Weapon.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/CharacterCollection.h"
#include "data/items/WeaponItem.h"
#include "data/stats/AddictiveLevel.h"
#include "data/stats/StatCollection.h"
#include "data/stats/WeaponStatCollection.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::SoScript::IconShape;
using Quorvale::Scripts::SoScript::SpriteAsset;

namespace {

ItemIcon Icon(IconShape shape, const char* glyph) {
    ItemIcon icon;
    icon.shape = shape;
    icon.glyph = glyph;
    return icon;
}

WeaponStatConfig WStat(const std::string& id, double base) {
    WeaponStatConfig config;
    config.StatID = id;
    config.baseUnit = base;
    return config;
}

TEST(ItemDefinitionTest, ANewDefinitionHasOneDefaultEntryOfEachKind) {
    WeaponItem item;
    ASSERT_EQ(item.Names.size(), 1u);
    ASSERT_EQ(item.Descriptions.size(), 1u);
    ASSERT_EQ(item.Icons.size(), 1u);
    ASSERT_EQ(item.Models.size(), 1u);
    EXPECT_EQ(item.Names[0].state, "Default");
    EXPECT_EQ(item.Icons[0].state, "Default");
    EXPECT_EQ(item.Name(), "");
    EXPECT_EQ(item.Description(), "");
    EXPECT_FALSE(item.Icon().has_value());
    EXPECT_EQ(item.Model(), nullptr);
    EXPECT_EQ(item.categoryItem, CategoryItem::Common);

    // An entry with an empty value and no entry at all are different cases: Name() changes from an
    // empty string to "null", while Description() is empty in both.
    item.Names.clear();
    item.Descriptions.clear();
    item.Icons.clear();
    EXPECT_EQ(item.Name(), "null");
    EXPECT_EQ(item.Description(), "");
    EXPECT_EQ(item.GetDescription("Default"), "");
    EXPECT_FALSE(item.GetIcon("Default").has_value());
}

TEST(ItemDefinitionTest, StateLookUpsFallBackToTheFirstEntry) {
    BaseItem item;
    item.SetPreviewIcon(Icon(IconShape::Star, "D"));
    // The first entry already holds D from SetPreviewIcon, so this one gets index 1, and the valid
    // indexes are 0 and 1.
    item.Icons.push_back(DictionarySprite("UI"));
    item.Icons.back().SetValue(Icon(IconShape::Box, "U"));
    item.Descriptions[0].value = LocalizeString("plain");
    item.Descriptions.push_back(DictionaryString("UnlockRule", LocalizeString("rule")));

    EXPECT_EQ(item.GetIcon("UI")->glyph, "U");
    EXPECT_EQ(item.GetIcon("Nope")->glyph, "D");
    EXPECT_EQ(item.GetIcon(1)->glyph, "U");
    EXPECT_FALSE(item.GetIcon(-1).has_value());
    EXPECT_FALSE(item.GetIcon(2).has_value());
    EXPECT_EQ(item.previewIcon()->glyph, "D");
    // Unlike GetIcon, GetIconDict does not fall back, so null tells that the state has no entry.
    EXPECT_EQ(item.GetIconDict("Nope"), nullptr);
    EXPECT_EQ(item.GetDescription("UnlockRule"), "rule");
    EXPECT_EQ(item.GetDescription("Nope"), "plain");
}

TEST(ItemDefinitionTest, AWeaponPicksTheStatSetOfItsLevel) {
    WeaponItem weapon;
    weapon.stats = {WStat("Damage", 10)};
    // Addresses are compared, here and below, to show that StatsAtLevel returns the stored list
    // itself and not a copy.
    EXPECT_EQ(&weapon.StatsAtLevel(5), &weapon.stats);  // no groups
    weapon.groupRankStats.resize(2);
    weapon.groupRankStats[0].stats = {WStat("Damage", 13)};
    weapon.groupRankStats[1].stats = {WStat("Damage", 16)};
    // From level 2 on, level n uses group n - 2, held within the list: level 2 takes group 0,
    // level 3 group 1, and level 5 would be group 3 but stays on the last, group 1. Lower levels
    // use the base stats.
    EXPECT_EQ(&weapon.StatsAtLevel(0), &weapon.stats);
    EXPECT_EQ(&weapon.StatsAtLevel(1), &weapon.stats);
    EXPECT_EQ(&weapon.StatsAtLevel(2), &weapon.groupRankStats[0].stats);
    EXPECT_EQ(&weapon.StatsAtLevel(3), &weapon.groupRankStats[1].stats);
    EXPECT_EQ(&weapon.StatsAtLevel(5), &weapon.groupRankStats[1].stats);
}

// Stat controllers that only remember how they were set up.
template <class Interface, class Instance, class Config>
class RecordingController : public Interface {
public:
    const std::string& StatID() const override { return instance_->StatID; }
    // Without a config the value is 0. With one, the level is read from the record, so a record
    // must have been set as well.
    double CurrentStatValue() const override {
        return config_ ? config_->GetValueAtLevel(instance_->levelStat) : 0;
    }
    double GetAllValueSameStat() const override { return CurrentStatValue(); }
    void OnRefreshData() override {}
    Character* mainCharacter() const override { return character_; }
    void SetMainCharacter(Character* c) override { character_ = c; }
    const std::shared_ptr<Instance>& dataStatInstance() const override { return instance_; }
    void SetDataStatInstance(std::shared_ptr<Instance> i) override { instance_ = std::move(i); }
    const Config* statConfig() const override { return config_; }
    void SetStatConfig(const Config* c) override { config_ = c; }
    // Raised by InitData and not by the setters, so it shows how often a controller was set up.
    int initCount = 0;

protected:
    // The character and the config are borrowed. The record is shared with whoever passed it in,
    // so a level changed there shows in CurrentStatValue().
    Character* character_ = nullptr;
    std::shared_ptr<Instance> instance_;
    const Config* config_ = nullptr;
};

class RecordingStatController : public RecordingController<IStatController, StatInstance, StatConfig> {
    ENGINE_SERIALIZABLE(RecordingStatController)
public:
    template <class V>
    void Fields(V&) {}
    void InitData(Character* c, std::shared_ptr<StatInstance> i, const StatConfig* config) override {
        character_ = c;
        instance_ = std::move(i);
        config_ = config;
        ++initCount;
    }
    // A clone starts blank, with no character, record or config and an initCount of 0, so it needs
    // its own InitData.
    std::unique_ptr<IStatController> Clone() const override {
        return std::make_unique<RecordingStatController>();
    }
};

class RecordingWeaponStatController
    : public RecordingController<IWeaponStatController, WeaponStatInstance, WeaponStatConfig> {
    ENGINE_SERIALIZABLE(RecordingWeaponStatController)
public:
    template <class V>
    void Fields(V&) {}
    Weapon* MainWeapon() const override { return weapon_; }
    void SetMainWeapon(Weapon* w) override { weapon_ = w; }
    void InitData(Character* c, Weapon* w, std::shared_ptr<WeaponStatInstance> i,
                  const WeaponStatConfig* config) override {
        character_ = c;
        weapon_ = w;
        instance_ = std::move(i);
        config_ = config;
        ++initCount;
    }
    std::unique_ptr<IWeaponStatController> Clone() const override {
        return std::make_unique<RecordingWeaponStatController>();
    }
    Weapon* weapon_ = nullptr;
};

class ActorSetUpTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Assets::UnloadAll();
        Boot({});
        // Stats go in before the collection that points to them. Add takes over the unique_ptr,
        // which leaves the local one empty, so the collection has to use the pointer Add returns.
        // The cast back is valid because a StatItem was passed in.
        auto stats = std::make_unique<StatCollection>();
        for (const char* id : {"Health", "Damage"}) {
            auto stat = std::make_unique<StatItem>();
            stat->ID = id;
            stat->statController = std::make_shared<RecordingStatController>();
            stat->listLevelUpRank.push_back({0, "Common", 1});
            stats->collectionStat.push_back(
                static_cast<StatItem*>(Engine::Assets::Add(std::move(stat), std::string("TestStat") + id)));
        }
        Engine::Assets::Add(std::move(stats), "TestStats");

        // Weapon stats have a collection of their own, so the id Damage can be used here as well
        // as for the character stat.
        auto weaponStats = std::make_unique<WeaponStatCollection>();
        auto damage = std::make_unique<WeaponStatItem>();
        damage->ID = "Damage";
        damage->statController = std::make_shared<RecordingWeaponStatController>();
        weaponStats->collectionStat.push_back(
            static_cast<WeaponStatItem*>(Engine::Assets::Add(std::move(damage), "TestWeaponStatDamage")));
        Engine::Assets::Add(std::move(weaponStats), "TestWeaponStats");

        auto hero = std::make_unique<CharacterItem>();
        hero->ID = "Hero1";
        hero->categoryItem = CategoryItem::Character;
        hero->stats = {StatConfig(), StatConfig(), StatConfig()};
        hero->stats[0].StatID = "Health";
        hero->stats[0].baseUnit = 100;
        hero->stats[1].StatID = "Damage";
        hero->stats[1].baseUnit = 5;
        hero->stats[2].StatID = "Undefined";  // no definition: skipped
        BoosterStat booster;
        booster.stat.StatID = "Health";
        // With a base of 0 the booster's value comes from AddictiveLevel alone, which makes up the
        // whole 10 expected at level 3.
        booster.stat.baseUnit = 0;
        booster.stat.mathLevel =
            std::make_shared<AddictiveLevel>(std::vector<ConfigUnitLevel>{ConfigUnitLevel(2, 5)});
        hero->characterStatsBooster = {booster};
        heroItem = static_cast<CharacterItem*>(Engine::Assets::Add(std::move(hero), "TestHero1"));
        auto characters = std::make_unique<CharacterCollection>();
        characters->characters = {heroItem};
        Engine::Assets::Add(std::move(characters), "TestCharacters");

        actor = Engine::GameObject::Create("Hero")->AddComponent<Character>();
    }
    void TearDown() override {
        // The base fixture is torn down while the assets still exist, because the actor's
        // controllers point to configs inside the hero definition.
        EngineFixture::TearDown();
        Engine::Assets::UnloadAll();
    }

    CharacterItem* heroItem = nullptr;
    Character* actor = nullptr;
};

TEST_F(ActorSetUpTest, CharacterStatsGetRecordsAndOneControllerEachWhenSetUpAgain) {
    CharacterInstanceSave record;
    record.characterID = "Hero1";
    record.levelCharacterUpgrade = 3;
    // The record starts with Damage alone, so Health is appended after it. The controllers follow
    // the order of the hero's stats instead: Health at 0, Damage at 1, then the booster at 2.
    record.statInstances.push_back(std::make_shared<StatInstance>("Damage", 4));

    heroItem->InitData(actor, record);
    ASSERT_EQ(record.statInstances.size(), 2u);  // Damage kept, Health created at level 1
    EXPECT_EQ(record.statInstances[1]->StatID, "Health");
    EXPECT_EQ(record.statInstances[1]->levelStat, 1);
    ASSERT_EQ(actor->statsInstance.size(), 3u);  // two controllers and the booster
    auto* health = dynamic_cast<RecordingStatController*>(actor->statsInstance[0].get());
    ASSERT_NE(health, nullptr);
    // This is the same shared record, not an equal one, so the controller and the save see each
    // other's changes.
    EXPECT_EQ(health->dataStatInstance(), record.statInstances[1]);
    EXPECT_EQ(health->statConfig(), &heroItem->stats[0]);
    EXPECT_EQ(health->mainCharacter(), actor);
    auto* booster = dynamic_cast<BoosterStat*>(actor->statsInstance[2].get());
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->Level, 3);
    EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), 10);

    // Again: the controllers are set up again in place, the boosters are appended once more.
    heroItem->InitData(actor, record);
    EXPECT_EQ(record.statInstances.size(), 2u);
    // The three entries plus one more booster make 4. The pointer health can still be used because
    // its controller was kept, which the count of 2 confirms.
    EXPECT_EQ(actor->statsInstance.size(), 4u);
    EXPECT_EQ(health->initCount, 2);
}

TEST_F(ActorSetUpTest, AWeaponTakesItsSavedStatsOrFreshOnesTheRecordDoesNotKeep) {
    WeaponItem weapon;
    weapon.stats = {WStat("Damage", 10), WStat("Undefined", 1)};
    weapon.groupRankStats.resize(1);
    weapon.groupRankStats[0].stats = {WStat("Damage", 14)};
    auto* held = actor->gameObject().AddComponent<Weapon>();

    WeaponInstance fresh;
    weapon.InitData(actor, held, fresh);
    ASSERT_EQ(held->statsInstance.size(), 1u);
    // Unlike the character record, which gained a Health entry, the weapon record is left without
    // the stat created for it.
    EXPECT_TRUE(fresh.statWeaponInstances.empty());
    EXPECT_DOUBLE_EQ(held->statsInstance[0]->CurrentStatValue(), 10);

    WeaponInstance saved;
    // Level 4 asks for group 2, but there is one group, so group 0 with its base of 14 is used.
    saved.levelWeapon = 4;
    saved.statWeaponInstances.push_back(std::make_shared<WeaponStatInstance>("Damage", 2));
    weapon.InitData(actor, held, saved);
    // Still one: setting the weapon up again does not leave a second Damage controller behind.
    ASSERT_EQ(held->statsInstance.size(), 1u);
    auto* damage = dynamic_cast<RecordingWeaponStatController*>(held->statsInstance[0].get());
    EXPECT_EQ(damage->dataStatInstance(), saved.statWeaponInstances[0]);
    EXPECT_EQ(damage->statConfig(), &weapon.groupRankStats[0].stats[0]);
    EXPECT_EQ(damage->MainWeapon(), held);
}

TEST_F(ActorSetUpTest, LoadAssetAsyncCallsBackAtOnceAndAgainWhenTheIconArrives) {
    auto shared = std::make_unique<SpriteAsset>();
    shared->sprite = Icon(IconShape::Triangle, "S");
    Engine::Assets::Add(std::move(shared), "TestSharedIcon");

    BaseItem item;
    item.Icons[0].valueReference = AssetReference("TestSharedIcon");
    std::vector<std::string> glyphs;
    item.LoadAssetAsync([&](std::optional<ItemIcon> icon) { glyphs.push_back(icon ? icon->glyph : "-"); });
    // At once: the stored icon is empty, so the reference is loaded on demand while the game runs.
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0], "S");
    // The frames give the asynchronous load time to finish and make the second call, which comes
    // even though the first already had the icon.
    Frames(2);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1], "S");

    BaseItem plain;
    int calls = 0;
    // Without a reference there is nothing to wait for: one call with an empty icon, and no other
    // in the frame that follows.
    plain.LoadAssetAsync([&](std::optional<ItemIcon> icon) {
        ++calls;
        EXPECT_FALSE(icon.has_value());
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
