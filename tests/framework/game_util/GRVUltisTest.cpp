/*
 * Checks the static helpers of GRVUltis: scoring, comparison, level and price arithmetic,
 * catalogue lookups, unlocking, item use, stat totals and asset loading. The plain tests run
 * without the engine; the others use a fixture that boots it and registers small catalogues, a
 * configuration and a register. The helpers are handed no catalogue and find these assets through
 * the engine's store, so the fixture empties the store before and after each test.
 * CountingController takes the place of a real item effect and records starts and ends in static
 * counters.
 */
#include <gtest/gtest.h>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/weapons/Weapon.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/SlotInventory.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CommonItemCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"
#include "data/save/MainGameData.h"
#include "data/stats/StatCollection.h"
#include "data/stats/WeaponStatCollection.h"
#include "data/stats/controllers/BaseWeaponStatController.h"
#include "data/stats/controllers/PassiveStatControllers.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "run/actors/Character.h"
#include "run/spawning/LevelDataContainer.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::SoScript::SaveData::MainGameData;
using Quorvale::Scripts::SoScript::SaveData::MainGameDataVariable;
using Quorvale::Scripts::UI::Popup::UnlockCharacterEvent;
using Method = GRVUltis::CompareMethod;
using Pool = GRVUltis::Constant::PoolEnum;

namespace {

// Twelve days and 345 kills give 12 * 1000 + 345 = 12345.
TEST(GRVUltisTest, ScoreIsTheDayInThousandsPlusTheKills) {
    EXPECT_EQ(GRVUltis::CalculateScore(12, 345), 12345);
    EXPECT_EQ(GRVUltis::CalculateScore(0, 0), 0);
}

TEST(GRVUltisTest, CompareUsesTheToleranceOnlyForEquality) {
    // The difference between 1 and 1.05 is about 0.05, so equality holds with a tolerance of 0.1
    // and fails with 0.01. The row 1, 1 with method 1 and tolerance 0.5 must be false: a tolerance
    // applied to "greater than" would make it true. The last two rows use numbers that name no
    // method, and such a comparison counts as passed.
    struct Case {
        float a, b;
        int method;
        float tolerance;
        bool expected;
    } cases[] = {
        {1.0f, 1.05f, 0, 0.1f, true}, {1.0f, 1.05f, 0, 0.01f, false},
        {2, 2, 0, 0, true},           {2, 1, 1, 0.5f, true},
        {1, 1, 1, 0.5f, false},       {1, 2, 2, 0, true},
        {2, 2, 3, 0, true},           {1, 2, 3, 0, false},
        {2, 2, 4, 0, true},           {3, 2, 4, 0, false},
        {1, 5, 99, 0, true},          {1, 5, -1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GRVUltis::Compare(c.a, c.b, Method(c.method), c.tolerance), c.expected)
            << c.a << " vs " << c.b << " method " << c.method;

    // The operators carry a space on both sides, so they can be placed straight between two
    // operands. An unknown method gives an empty text here, although Compare answers true for it.
    EXPECT_EQ(GRVUltis::GetCompareString(Method::EqualTo), " == ");
    EXPECT_EQ(GRVUltis::GetCompareString(Method::GreaterThan), " > ");
    EXPECT_EQ(GRVUltis::GetCompareString(Method::LessThan), " < ");
    EXPECT_EQ(GRVUltis::GetCompareString(Method::GreaterOrEqualTo), " >= ");
    EXPECT_EQ(GRVUltis::GetCompareString(Method::LessOrEqualTo), " <= ");
    EXPECT_EQ(GRVUltis::GetCompareString(Method(7)), "");
}

TEST(GRVUltisTest, PoolNamesFollowTheEnumeration) {
    // The position in this array is the enumerator's value, so inserting or reordering a pool
    // breaks the match. 7 is the first value past the list and has no name.
    const char* names[] = {"Common", "Bullets", "VFX", "Characters", "DropItem", "Effect", "Weapon"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GRVUltis::Constant::GetPoolNameFromEnum(Pool(i)), names[i]);
    EXPECT_EQ(GRVUltis::Constant::GetPoolNameFromEnum(Pool(7)), "");
    EXPECT_EQ(GRVUltis::Constant::PiecesId, "_Pieces");
    EXPECT_EQ(GRVUltis::Constant::SceneName::BattleScene, "SampleScene");
    EXPECT_EQ(GRVUltis::Constant::PackageIdIap::GemX2000, "com.quorvale.gemx2000");
}

// A use-item controller that counts its calls; `keep` answers NeedUpdate.
class CountingController : public IBaseUseItemController {
    ENGINE_SERIALIZABLE(CountingController)
public:
    // Only the two settings are visited as data. The owner, item, slot and active flag belong to a
    // running instance and are left out.
    template <class V>
    void Fields(V& v) {
        v("keep", keep);
        v("singleton", singleton);
    }
    bool keep = false;
    bool singleton = false;
    // Static, because UseItem works on clones the test never gets to hold: every instance adds to
    // the same totals. They carry over between tests unless SetUp resets them.
    static inline int starts = 0, ends = 0;

    bool IsActive() const override { return active_; }
    void SetIsActive(bool value) override { active_ = value; }
    const std::string& ID() const override { return id_; }
    Engine::GameObject* InstanceObject() const override { return object_; }
    void SetInstanceObject(Engine::GameObject* object) override { object_ = object; }
    Character* Owner() const override { return owner_; }
    void SetOwner(Character* owner) override { owner_ = owner; }
    const BaseItem* MainItem() const override { return item_; }
    void SetMainItem(const BaseItem* item) override { item_ = item; }
    // The type is written with its full path because this method has the same name and hides it
    // inside the class.
    const std::shared_ptr<::GRV::Scripts::Core::SlotInventory>& SlotInventory() const override {
        return slot_;
    }
    void SetSlotInventory(std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override {
        slot_ = slot;
    }
    void TriggerUseItemController(const TriggerUseItemControllerEvent&) override {}
    bool NeedUpdate() const override { return keep; }
    // Fixed at false, so that NeedUpdate is the only answer that differs between a controller that
    // stays and one that ends at once.
    bool isComplete() const override { return false; }
    bool isSingleton() const override { return singleton; }
    void OnStart() override { ++starts; }
    void OnDestroy() override { ++ends; }
    void UpdateController() override {}
    void RefreshData() override {}
    // Copies the settings alone. The clone starts inactive, with no owner, item or slot, until
    // Init fills them in.
    std::shared_ptr<IBaseUseItemController> Clone() const override {
        auto copy = std::make_shared<CountingController>();
        copy->keep = keep;
        copy->singleton = singleton;
        return copy;
    }
    // The owner and item are kept as plain pointers and must outlive the controller; the slot is
    // shared.
    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override {
        owner_ = owner;
        item_ = mainItem;
        slot_ = std::move(slot);
        active_ = true;
    }

private:
    bool active_ = false;
    std::string id_;
    Engine::GameObject* object_ = nullptr;
    Character* owner_ = nullptr;
    const BaseItem* item_ = nullptr;
    std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot_;
};

// Adds nothing to its base. It exists to give the weapon's Damage stat a concrete controller type,
// which the base takes as its template argument.
class WeaponDamageController : public BaseWeaponStatController<WeaponDamageController> {
    ENGINE_SERIALIZABLE(WeaponDamageController)
};

// Catalogues, configuration and register made in code, with exact numbers.
class GRVUltisCatalogueTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // Assets and recorded data issues left by an earlier test are dropped before the engine
        // boots, so lookups by id see only what is registered below.
        Engine::Assets::UnloadAll();
        Engine::DataIssues::Clear();
        Boot({});
        CountingController::starts = CountingController::ends = 0;

        auto config = std::make_unique<GameConfig>();
        // With the day at 3, an item's price rises by 5 * 3 = 15.
        config->priceIncreaseBindLevel = 5;
        config->priceIncreaseEachRoll = 10;
        Engine::Assets::Add(std::move(config), "TestGameConfig");

        auto levels = std::make_unique<LevelDataContainer>();
        // The story has 5 + 10 levels: 1 to 5 lie in the first zone and 6 to 15 in the second. The
        // 30 endless levels are counted separately.
        levels->zoneData.resize(2);
        levels->zoneData[0].levels.resize(5);
        levels->zoneData[1].levels.resize(10);
        levels->endlessData.zoneEndless.levels.resize(30);
        Engine::Assets::Add(std::move(levels), "TestLevels");

        auto common = std::make_unique<CommonItemCollection>();
        coin = Add<BaseItem>("Coin", CategoryItem::Currency);
        potion = Add<BaseItem>("Potion", CategoryItem::Common);
        common->items = {coin, potion};
        Engine::Assets::Add(std::move(common), "TestCommon");

        auto weapons = std::make_unique<WeaponCollection>();
        blade = Add<WeaponItem>("Blade", CategoryItem::Weapon);
        weapons->weapons = {blade};
        Engine::Assets::Add(std::move(weapons), "TestWeapons");

        auto equipment = std::make_unique<EquipmentItemCollection>();
        ring = Add<EquipmentItem>("Ring", CategoryItem::ItemEquip);
        ring->price = 100;
        // Blade is listed here as well as among the weapons, while Ring is only here, which is why
        // looking up Ring as a weapon must fail.
        equipment->items = {ring, blade};
        Engine::Assets::Add(std::move(equipment), "TestEquipment");

        auto stat = Add<StatItem>("Damage", CategoryItem::Stat);
        stat->statController = std::make_shared<DamageStatController>();
        stat->listLevelUpRank.push_back({0, "Common", 1});
        auto stats = std::make_unique<StatCollection>();
        stats->collectionStat = {stat};
        Engine::Assets::Add(std::move(stats), "TestStats");
        // The weapon stat shares the id Damage with the character stat above, so it needs an asset
        // name of its own; the default would be TestDamage for both.
        auto weaponStat = Add<WeaponStatItem>("Damage", CategoryItem::WeaponStat, "TestWeaponStatDamage");
        weaponStat->statController = std::make_shared<WeaponDamageController>();
        auto weaponStats = std::make_unique<WeaponStatCollection>();
        weaponStats->collectionStat = {weaponStat};
        Engine::Assets::Add(std::move(weaponStats), "TestWeaponStats");

        hero = Add<CharacterItem>("Hero1", CategoryItem::Character);
        hero->stats.resize(1);
        hero->stats[0].StatID = "Damage";
        hero->stats[0].baseUnit = 30;
        slime = Add<EnemyCharacterItem>("Slime1", CategoryItem::EnemyCharacter);
        slime->exp = 4;
        auto characters = std::make_unique<CharacterCollection>();
        characters->characters = {slime, hero};
        Engine::Assets::Add(std::move(characters), "TestCharacters");

        // The store owns the variable and the fixture keeps a pointer to it, so a test can change
        // the day after setup.
        day = static_cast<Engine::IntVariable*>(
            Engine::Assets::Add(std::make_unique<Engine::IntVariable>(), "TestDay"));
        day->SetValueRaw(3);
        saved = static_cast<MainGameDataVariable*>(
            Engine::Assets::Add(std::make_unique<MainGameDataVariable>(), "TestMainGameData"));
        saved->SetValueRaw(std::make_shared<MainGameData>());
        // The register points at the same two variables the fixture holds, so a change made
        // through day or saved is what the helpers read.
        auto reg = std::make_unique<VariablesAndEventsRegister>();
        reg->currentLevel = day;
        reg->mainGameSaveData = saved;
        Engine::Assets::Add(std::move(reg), "TestRegister");
    }
    void TearDown() override {
        // Objects go first, while the assets they point to still exist. The fixture's own item
        // pointers are dangling once the store has been emptied.
        EngineFixture::TearDown();
        Engine::Assets::UnloadAll();
    }

    // Registers an item under "Test" plus its id unless a name is given. Ownership passes to the
    // store and the returned pointer is only borrowed; the cast back to T holds because the object
    // was created as T just above.
    template <class T>
    static T* Add(const std::string& id, CategoryItem category, std::string name = "") {
        auto item = std::make_unique<T>();
        item->ID = id;
        item->categoryItem = category;
        return static_cast<T*>(Engine::Assets::Add(std::move(item), name.empty() ? "Test" + id : name));
    }
    // Builds a character with only its saved record filled in. The id need not be in the
    // catalogue, which the experience test uses, and stats stay unset until InitData is called.
    Character* Actor(const std::string& characterID, int level) {
        auto* actor = Engine::GameObject::Create(characterID)->AddComponent<Character>();
        actor->Data = std::make_shared<CharacterInstanceSave>();
        actor->Data->characterID = characterID;
        actor->Data->levelCharacter = level;
        return actor;
    }

    BaseItem* coin = nullptr;
    BaseItem* potion = nullptr;
    WeaponItem* blade = nullptr;
    EquipmentItem* ring = nullptr;
    CharacterItem* hero = nullptr;
    EnemyCharacterItem* slime = nullptr;
    Engine::IntVariable* day = nullptr;
    MainGameDataVariable* saved = nullptr;
};

TEST_F(GRVUltisCatalogueTest, StoryLevelsMapToTheDayInsideTheirZone) {
    struct Case {
        // Level 6 is the first of the second zone, so its index restarts at 0, and level 15 is the
        // last at 9. Level 16 lies past both zones, and it gives 0 just as zero and negative
        // levels do.
        int level, index;
    } story[] = {{1, 0}, {5, 4}, {6, 0}, {15, 9}, {16, 0}, {0, 0}, {-4, 0}};
    for (const Case& c : story)
        EXPECT_EQ(GRVUltis::GetIndexFromLevelInZone(c.level), c.index) << "level " << c.level;
    // The endless list has one run of 30 levels, so 30 maps to index 29, and both 31 and 0 give 0.
    Case endless[] = {{1, 0}, {30, 29}, {31, 0}, {0, 0}};
    for (const Case& c : endless)
        EXPECT_EQ(GRVUltis::GetIndexFromLevelInZoneEndless(c.level), c.index) << "level " << c.level;
    // Zones are numbered from 0, so index 1 is the second and last one and index 2 gives null.
    ASSERT_NE(GRVUltis::GetCurrentZoneByIndex(1), nullptr);
    EXPECT_EQ(GRVUltis::GetCurrentZoneByIndex(1)->levels.size(), 10u);
    EXPECT_EQ(GRVUltis::GetCurrentZoneByIndex(2), nullptr);
}

TEST_F(GRVUltisCatalogueTest, PricesGrowWithTheDayOrTheLevelGiven) {
    // Level 0 means the current day: 100 + 5 * 3 = 115. A given level replaces the day: 100 + 5 *
    // 7 = 135.
    EXPECT_DOUBLE_EQ(GRVUltis::GetPriceItem(*ring, 0), 115);
    EXPECT_DOUBLE_EQ(GRVUltis::GetPriceItem(*ring, 7), 135);
    // Moving the day to 40 must leave the price for level 7 unchanged. The day is then put back to
    // 3 before the roll price is checked.
    day->SetValueRaw(40);
    EXPECT_DOUBLE_EQ(GRVUltis::GetPriceItem(*ring, 7), 135);
    day->SetValueRaw(3);
    EXPECT_DOUBLE_EQ(GRVUltis::GetPriceRoll(2), 50);
}

TEST_F(GRVUltisCatalogueTest, ItemsAreFoundByIdInTheCatalogueOfTheirCategory) {
    EXPECT_EQ(GRVUltis::GetItem("Coin", CategoryItem::Currency), coin);
    EXPECT_EQ(GRVUltis::GetItem("Potion", CategoryItem::Common), potion);
    EXPECT_EQ(GRVUltis::GetItem("Blade", CategoryItem::Weapon), blade);
    EXPECT_EQ(GRVUltis::GetItem("Ring", CategoryItem::ItemEquip), ring);
    // Ids are matched with their case, so "coin" does not find Coin.
    EXPECT_EQ(GRVUltis::GetItem("coin", CategoryItem::Currency), nullptr);
    EXPECT_EQ(GRVUltis::GetItem("Ring", CategoryItem::Weapon), nullptr);

    // Characters are not served by GetItem even though Hero1 is in the character catalogue. The
    // result is null and the log names the id followed by the category; capture has to begin
    // before the call to catch that.
    Engine::Log::BeginCapture();
    EXPECT_EQ(GRVUltis::GetItem("Hero1", CategoryItem::Character), nullptr);
    EXPECT_NE(Engine::Log::EndCapture().find("Hero1Character"), std::string::npos);

    SlotInventory slot;
    slot.item = "Blade";
    slot.cateGory = CategoryItem::Weapon;
    // The slot supplies both the id and the category. A currency slot resolves to an item through
    // GetItem but gives null when equipment is asked for.
    EXPECT_EQ(GRVUltis::GetEquipmentItem(slot), blade);
    slot.item = "Coin";
    slot.cateGory = CategoryItem::Currency;
    EXPECT_EQ(GRVUltis::GetItem(slot), coin);
    EXPECT_EQ(GRVUltis::GetEquipmentItem(slot), nullptr);

    EXPECT_EQ(GRVUltis::GetCharacter("Slime1"), slime);
    EXPECT_EQ(GRVUltis::GetCharacter("Nobody"), nullptr);
}

TEST_F(GRVUltisCatalogueTest, UnlockingRaisesOneEventForANewCharacterAndNoneForAnOwnedOne) {
    // Hero1 is owned at level 4, a value a fresh unlock would not give, so a record that was
    // replaced or reset would be noticed.
    saved->Value()->listCharacter.push_back({"Hero1", 4});
    std::vector<UnlockCharacterEvent> heard;
    auto id =
        Engine::EventBus::AddListener<UnlockCharacterEvent>(std::function<void(const UnlockCharacterEvent&)>(
            [&](const UnlockCharacterEvent& e) { heard.push_back(e); }));

    GRVUltis::UnlockCharacter("Hero1", true);
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(saved->Value()->listCharacter.size(), 1u);
    EXPECT_EQ(saved->Value()->listCharacter[0].characterLevelUpgrade, 4);

    // Hero2 is in no catalogue here, so unlocking depends on the save alone. The new record starts
    // at level 1, and the panel flag is passed on in the event.
    GRVUltis::UnlockCharacter("Hero2", true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].idCharacter, "Hero2");
    EXPECT_TRUE(heard[0].isShowPanel);
    ASSERT_EQ(saved->Value()->listCharacter.size(), 2u);
    EXPECT_EQ(saved->Value()->listCharacter[1].characterId, "Hero2");
    EXPECT_EQ(saved->Value()->listCharacter[1].characterLevelUpgrade, 1);

    // The call before made Hero2 owned, so this one adds no second event.
    GRVUltis::UnlockCharacter("Hero2", false);
    EXPECT_EQ(heard.size(), 1u);
    // The listener refers to the local list, so it must be removed before that list goes out of
    // scope.
    Engine::EventBus::RemoveListener<UnlockCharacterEvent>(id);
}

TEST_F(GRVUltisCatalogueTest, UseItemHandsClonesToTheOwnerOrRunsThemOnceWithout) {
    auto kept = std::make_shared<CountingController>();
    kept->keep = true;
    auto oneShot = std::make_shared<CountingController>();
    potion->useItemControllers = {kept, oneShot};

    // With no owner there is nobody to keep a controller, so both are started and ended within the
    // call, even the one that asks for updates.
    GRVUltis::UseItem(*potion, nullptr, nullptr, nullptr);
    EXPECT_EQ(CountingController::starts, 2);
    EXPECT_EQ(CountingController::ends, 2);

    Character* actor = Actor("Hero1", 1);
    auto slot = std::make_shared<SlotInventory>();
    GRVUltis::UseItem(*potion, actor, nullptr, slot);
    EXPECT_EQ(CountingController::starts, 4);
    EXPECT_EQ(CountingController::ends, 3);  // the one-shot ended, the other is kept
    ASSERT_EQ(actor->useItemControllers.size(), 1u);
    EXPECT_EQ(actor->useItemControllers[0]->MainItem(), potion);
    EXPECT_EQ(actor->useItemControllers[0]->Owner(), actor);
    EXPECT_EQ(actor->useItemControllers[0]->SlotInventory(), slot);
    EXPECT_NE(actor->useItemControllers[0], kept);  // a clone, never the prototype

    // A singleton controller replaces the running one of the same item and owner.
    kept->singleton = true;
    potion->useItemControllers = {kept};
    // The running clone was made while singleton was still false, so the replacement follows the
    // setting of the controller being added, not that of the one being replaced. The old clone is
    // ended, which brings the total from 3 to 4.
    GRVUltis::UseItem(*potion, actor, nullptr, slot);
    EXPECT_EQ(actor->useItemControllers.size(), 1u);
    EXPECT_EQ(CountingController::ends, 4);
}

TEST_F(GRVUltisCatalogueTest, StatTotalsCountTheOwnerOnceAndAbsentStatsAreZero) {
    Character* actor = Actor("Hero1", 1);
    // The actor has only a saved record until this call, which gives it the hero's base Damage of
    // 30.
    hero->InitData(actor, *actor->Data);
    EXPECT_DOUBLE_EQ(GRVUltis::GetStatValue(actor, "Damage"), 30);
    EXPECT_DOUBLE_EQ(GRVUltis::GetBaseStatValue(actor, "Damage"), 30);
    EXPECT_DOUBLE_EQ(GRVUltis::GetStatValue(actor, "Armor"), 0);

    BoosterStat booster;
    booster.stat.StatID = "Damage";
    booster.stat.baseUnit = 5;
    // The booster joins the actor's own stat list, so the total becomes 30 + 5 = 35, while the
    // base value leaves it out and stays at 30.
    actor->statsInstance.push_back(booster.Clone());
    EXPECT_DOUBLE_EQ(GRVUltis::GetStatValue(actor, "Damage"), 35);
    EXPECT_DOUBLE_EQ(GRVUltis::GetBaseStatValue(actor, "Damage"), 30);

    auto* held = actor->gameObject().AddComponent<Weapon>();
    held->SetOwner(actor);
    // The blade's stats are set before InitData, which is what gives them to the weapon.
    blade->stats.resize(1);
    blade->stats[0].StatID = "Damage";
    blade->stats[0].baseUnit = 10;
    WeaponInstance record;
    blade->InitData(actor, held, record);
    EXPECT_DOUBLE_EQ(GRVUltis::GetStatValue(held, "Damage"), 45);  // 35 of the owner + 10

    // A stat only the weapon has gives the weapon's total alone.
    auto* orphan = actor->gameObject().AddComponent<Weapon>();
    // This weapon sits on the actor's object but has no owner. Its total of 10 shows that the
    // owner's stats are found through the owner link and not through the shared object.
    blade->InitData(nullptr, orphan, record);
    EXPECT_DOUBLE_EQ(GRVUltis::GetStatValue(orphan, "Damage"), 10);
    // The cast selects the weapon overload, since a bare null would not say which one is meant.
    EXPECT_DOUBLE_EQ(GRVUltis::GetStatValue(static_cast<const Weapon*>(nullptr), "Damage"), 0);
}

TEST_F(GRVUltisCatalogueTest, ExperienceComesFromEnemiesOnly) {
    EXPECT_DOUBLE_EQ(GRVUltis::GetValueExp(Actor("Slime1", 1)), 4);
    // Level 3 gives 24 where three times the base of 4 would be 12, so experience is not simply
    // proportional to level.
    EXPECT_DOUBLE_EQ(GRVUltis::GetValueExp(Actor("Slime1", 3)), 24);
    // Hero1 is in the catalogue but is not an enemy, and Nobody is not in it at all; both are
    // worth 0.
    EXPECT_DOUBLE_EQ(GRVUltis::GetValueExp(Actor("Hero1", 3)), 0);
    EXPECT_DOUBLE_EQ(GRVUltis::GetValueExp(Actor("Nobody", 3)), 0);
}

TEST_F(GRVUltisCatalogueTest, AssetsLoadByReferenceAndAWrongTypeIsAnError) {
    AssetReference reference("TestGameConfig");
    // Loading hands back the registered object itself, not a copy.
    EXPECT_EQ(GRVUltis::LoadAssets<GameConfig>(reference), GameConfig::Instance());
    Engine::Log::BeginCapture();
    EXPECT_EQ(GRVUltis::LoadAssets<StatCollection>(reference), nullptr);
    EXPECT_NE(Engine::Log::EndCapture().find("not a StatCollection"), std::string::npos);
    EXPECT_EQ(GRVUltis::LoadAssets(AssetReference("")), nullptr);

    std::vector<GameConfig*> arrived;
    // The load just above does not make the first asynchronous one immediate: its callback waits
    // for the frames to run. The callback writes to a local list, so it has to arrive before the
    // test ends.
    GRVUltis::LoadAsyncAssets<GameConfig>(reference, [&](GameConfig* c) { arrived.push_back(c); });
    EXPECT_TRUE(arrived.empty());
    Frames(2);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0], GameConfig::Instance());
    // Done already: at once.
    GRVUltis::LoadAsyncAssets<GameConfig>(reference, [&](GameConfig* c) { arrived.push_back(c); });
    EXPECT_EQ(arrived.size(), 2u);
}

}  // namespace
