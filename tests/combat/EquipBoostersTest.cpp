// The equip-driven stat boosters on a real hero in a bare headless scene: weapons of a small
// catalogue made in code (each with the sword's model and a damage of 10) and equipment items that
// carry the boosters, all equipped and unequipped through the hero's equipment controller, so the
// boosters reach the hero through GRVUltis::UseItem as in a run; and one booster in the run scene,
// from the run inventory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/EquipBoosters.h"
#include "combat/weapons/Weapon.h"
#include "combat/weapons/WeaponModels.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/EquipmentItem.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "data/stats/AddictiveLevel.h"
#include "data/stats/WeaponStatCollection.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "run/actors/CharacterEquipmentController.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/DamageFixture.h"

using namespace GRV::Scripts::Core;

namespace {

// The fixture gives the tests one hero with a controller that equips and a holder that announces
// equips, over two catalogues it fills itself. Tests build slots with WeaponSlot and
// EquipmentSlot, equip them, then look up the started booster with Running and count its
// contributor in a stats list with Holding.
class EquipBoostersTest : public Testing::DamageFixture {
protected:
    void SetUp() override {
        // Unloading comes first: done after the base SetUp, it would also drop whatever assets
        // that had loaded.
        Engine::Assets::UnloadAll();
        DamageFixture::SetUp();
        WeaponModels::Load();
        // A fatal failure here leaves SetUp early. GoogleTest then skips the test body but still
        // runs TearDown, which reads none of the pointers that are still null.
        ASSERT_NE(Engine::Assets::Load<WeaponStatCollection>("WeaponStatCollection"), nullptr);
        auto weapons = std::make_unique<WeaponCollection>();
        // The raw pointer is taken before the move hands ownership to the asset store; afterwards
        // the unique_ptr is empty.
        weaponCatalogue = weapons.get();
        Engine::Assets::Add(std::move(weapons), "TestWeapons");
        for (const char* id : {"SwordA", "SwordB", "SwordC"}) AddWeaponItem(id, WeaponCategory::Sword, true);
        for (const char* id : {"BowA", "BowB"}) AddWeaponItem(id, WeaponCategory::Bow, false);
        auto equipment = std::make_unique<EquipmentItemCollection>();
        equipmentCatalogue = equipment.get();
        Engine::Assets::Add(std::move(equipment), "TestEquipment");

        hero = Actor("hero", "Player");
        // Both components go on before Initialization, so they are already on the hero when it is
        // initialised.
        equipmentController = hero->gameObject().AddComponent<CharacterEquipmentController>();
        holder = hero->gameObject().AddComponent<CharacterHandleWeapon>();
        hero->Initialization(nullptr);
    }
    void TearDown() override {
        DamageFixture::TearDown();
        Engine::Assets::UnloadAll();  // the test catalogues go with the test
    }

    // A weapon definition with the sword's model and a damage of 10, carrying prototypes.
    WeaponItem& AddWeaponItem(const std::string& id, WeaponCategory category, bool melee,
                              std::vector<std::shared_ptr<IBaseUseItemController>> prototypes = {}) {
        // The item is built completely before it is handed to the asset store, which owns it from
        // then on. The catalogue entry and the returned reference only borrow it, so neither is
        // valid after UnloadAll. An ID must be new within a test, since slots name their weapon by
        // it.
        auto item = std::make_unique<WeaponItem>();
        item->ID = id;
        item->categoryItem = CategoryItem::Weapon;
        item->WeaponCategory = category;
        item->meleeWeapon = melee;
        item->Models = {DictionaryGameObject("Default", "weapons/Sword")};
        WeaponStatConfig damage;
        damage.StatID = "Damage";
        damage.baseUnit = 10;
        item->stats = {damage};
        // This has to be read before the next line moves prototypes away, as a moved-from vector
        // is empty and the flag would come out false. Plain weapons, which carry no prototypes,
        // keep it false.
        item->useIfExistInventory = !prototypes.empty();
        item->useItemControllers = std::move(prototypes);
        auto* added = static_cast<WeaponItem*>(Engine::Assets::Add(std::move(item), "TestWeapon_" + id));
        weaponCatalogue->weapons.emplace_back(added);
        return *added;
    }
    // An equipment item around its prototypes; its slot.
    std::shared_ptr<SlotInventory> EquipmentSlot(
        std::vector<std::shared_ptr<IBaseUseItemController>> prototypes, int level = 0) {
        auto item = std::make_unique<EquipmentItem>();
        // The catalogue's size makes the ID unique while entries are only added: the first item of
        // a test is TestEquip0, the next TestEquip1, so a loop over cases never reuses a
        // definition.
        item->ID = "TestEquip" + std::to_string(equipmentCatalogue->items.size());
        item->categoryItem = CategoryItem::ItemEquip;
        item->useIfExistInventory = true;
        item->useItemControllers = std::move(prototypes);
        auto slot = std::make_shared<SlotInventory>();
        slot->item = item->ID;
        slot->cateGory = CategoryItem::ItemEquip;
        slot->quantity = 1;
        if (level > 0) {
            auto saved = std::make_shared<ItemInstance>();
            saved->levelItem = level;
            slot->dataExtend = saved;
        }
        // The asset name is built from slot->item and not from item->ID, because item is given
        // away in the same call and argument order is not fixed.
        equipmentCatalogue->items.emplace_back(
            static_cast<EquipmentItem*>(Engine::Assets::Add(std::move(item), "TestEquip_" + slot->item)));
        return slot;
    }
    // Each call makes a distinct slot, even for the same id, so two SwordA slots stand for two
    // separate weapons. The level goes into the weapon's own record, not into an ItemInstance as
    // for equipment.
    std::shared_ptr<SlotInventory> WeaponSlot(const std::string& id, int level = 1) {
        auto slot = std::make_shared<SlotInventory>();
        slot->item = id;
        slot->cateGory = CategoryItem::Weapon;
        slot->quantity = 1;
        auto record = std::make_shared<WeaponInstance>();
        record->weaponID = id;
        record->levelWeapon = level;
        slot->dataExtend = record;
        return slot;
    }
    // Equips a weapon slot; its weapon.
    Weapon* Equip(const std::shared_ptr<SlotInventory>& slot) {
        equipmentController->EquipItem(slot);
        return equipmentController->WeaponOf(slot.get());
    }
    void UnEquip(const std::shared_ptr<SlotInventory>& slot) { equipmentController->UnEquipItem(slot); }

    // Counts by address, so a contributor added twice gives 2 and an equal copy gives 0. The
    // pointer is only compared and never followed, which lets tests ask about a contributor after
    // its booster has ended.
    static int Holding(const std::vector<std::shared_ptr<IBaseStatController>>& list,
                       const IBaseStatController* stat) {
        int n = 0;
        for (const auto& s : list) n += s.get() == stat ? 1 : 0;
        return n;
    }
    // Gives the hero's first controller that is a T, or null if there is none; with two of a type
    // the second is not seen. The result shares ownership, so holding it keeps a booster alive
    // after the hero has dropped it.
    template <class T>
    std::shared_ptr<T> Running() const {
        for (const auto& controller : hero->GetAllUseItemController())
            if (auto typed = std::dynamic_pointer_cast<T>(controller)) return typed;
        return nullptr;
    }
    // A flat Damage contributor for weapons. Its level rule goes into mathLevelUp, while the
    // character's BoosterStat further down takes its rule in mathLevel. Without a rule the value
    // is used as given.
    static std::shared_ptr<BoosterWeaponStat> WeaponBooster(double value,
                                                            std::shared_ptr<IMathUpLevel> rule = nullptr) {
        auto booster = std::make_shared<BoosterWeaponStat>();
        booster->stat.StatID = "Damage";
        booster->stat.baseUnit = value;
        booster->stat.mathLevelUp = std::move(rule);
        return booster;
    }

    // All five pointers are borrowed: the asset store owns the catalogues and the actor owns its
    // components. None is to be used after TearDown.
    WeaponCollection* weaponCatalogue = nullptr;
    EquipmentItemCollection* equipmentCatalogue = nullptr;
    Character* hero = nullptr;
    CharacterEquipmentController* equipmentController = nullptr;
    CharacterHandleWeapon* holder = nullptr;
};

TEST_F(EquipBoostersTest,
       ACategoryDamageBoosterSitsOnceOnEveryWeaponOfItsCategoryAndLeavesThemAllWhenItEnds) {
    // Two swords and a bow are equipped before the booster, so its start has to reach weapons
    // already held; SwordC later covers the path through the equip notice.
    Weapon* swordA = Equip(WeaponSlot("SwordA"));
    Weapon* swordB = Equip(WeaponSlot("SwordB"));
    Weapon* bow = Equip(WeaponSlot("BowA"));
    ASSERT_TRUE(swordA && swordB && bow);
    ASSERT_DOUBLE_EQ(swordA->CurrentDamage, 10);

    auto prototype = std::make_shared<BoosterDamageWeaponCategory>();
    prototype->WeaponCategory = WeaponCategory::Sword;
    prototype->damageBuff = 5;
    // The slot is kept in a variable because it is unequipped and then equipped a second time
    // below.
    auto boosterSlot = EquipmentSlot({prototype});
    equipmentController->EquipItem(boosterSlot);
    auto running = Running<BoosterDamageWeaponCategory>();
    ASSERT_NE(running, nullptr);
    ASSERT_NE(running->cacheBooster, nullptr);
    EXPECT_EQ(prototype->cacheBooster, nullptr) << "the prototype is never started";
    // One contributor object is shared by all matching weapons, so its address identifies it in
    // each list. With a base of 10 and a buff of 5, a sword that holds it once shows 15, and one
    // that held it twice would show 20.
    const IBaseStatController* contributor = running->cacheBooster.get();
    EXPECT_EQ(Holding(swordA->statsInstance, contributor), 1);
    EXPECT_EQ(Holding(swordB->statsInstance, contributor), 1);
    EXPECT_EQ(Holding(bow->statsInstance, contributor), 0);
    EXPECT_DOUBLE_EQ(swordA->CurrentDamage, 15);
    EXPECT_DOUBLE_EQ(swordB->CurrentDamage, 15);
    EXPECT_DOUBLE_EQ(bow->CurrentDamage, 10);

    // A third sword gets the same contributor; the first two do not get it twice.
    Weapon* swordC = Equip(WeaponSlot("SwordC"));
    ASSERT_NE(swordC, nullptr);
    EXPECT_EQ(Holding(swordC->statsInstance, contributor), 1);
    EXPECT_EQ(Holding(swordA->statsInstance, contributor), 1);
    EXPECT_DOUBLE_EQ(swordC->CurrentDamage, 15);

    // All three sword pointers are still valid here, since only the booster's slot leaves and the
    // weapons stay equipped.
    UnEquip(boosterSlot);
    EXPECT_EQ(Running<BoosterDamageWeaponCategory>(), nullptr);
    for (Weapon* sword : {swordA, swordB, swordC}) {
        EXPECT_EQ(Holding(sword->statsInstance, contributor), 0);
        EXPECT_DOUBLE_EQ(sword->CurrentDamage, 10) << "each weapon is refreshed at once";
    }
    // Ended, it no longer hears the holder.
    Weapon* swordLater = Equip(WeaponSlot("SwordA"));
    EXPECT_DOUBLE_EQ(swordLater->CurrentDamage, 10);
    // The booster is the only listener these tests expect on this event, so 0 means that it has
    // unsubscribed and the 1 further down is its second start.
    EXPECT_EQ(holder->OnEquipWeaponEvent().Count(), 0u);

    // Freed without being ended (its actor's list dropped, as when the actor is destroyed), it
    // leaves the holder too, so a later notice never reaches it.
    equipmentController->EquipItem(boosterSlot);
    ASSERT_EQ(holder->OnEquipWeaponEvent().Count(), 1u);
    // The list holds the last reference to this second instance, because the test never fetched
    // it; the variable running still refers to the first one. Clearing the list therefore destroys
    // the booster, and its destruction alone has to end the subscription.
    hero->useItemControllers.clear();
    EXPECT_EQ(holder->OnEquipWeaponEvent().Count(), 0u);
}

TEST_F(EquipBoostersTest, ARangeDamageBoosterPicksTheWeaponsWhoseMeleeFlagMatches) {
    struct Case {
        bool melee;
        double swordDamage, bowDamage;
    };
    // Swords are made with the melee flag set and bows without it. A buff of 3 thus gives 13 and
    // 10 when the booster asks for melee, and 10 and 13 when it asks for ranged.
    for (const Case& c : {Case{true, 13, 10}, Case{false, 10, 13}}) {
        SCOPED_TRACE(c.melee ? "melee" : "ranged");
        auto swordSlot = WeaponSlot("SwordA");
        // The sword is equipped before the booster and the bow after it, so across the two cases a
        // match is tested once through the start and once through the notice.
        Weapon* sword = Equip(swordSlot);
        auto prototype = std::make_shared<BoosterDamageWeaponRange>();
        prototype->meleeWeapon = c.melee;
        prototype->damageBuff = 3;
        auto boosterSlot = EquipmentSlot({prototype});
        equipmentController->EquipItem(boosterSlot);
        auto bowSlot = WeaponSlot("BowA");
        Weapon* bow = Equip(bowSlot);  // equipped after the booster: the notice applies it
        EXPECT_DOUBLE_EQ(sword->CurrentDamage, c.swordDamage);
        EXPECT_DOUBLE_EQ(bow->CurrentDamage, c.bowDamage);
        UnEquip(boosterSlot);
        EXPECT_DOUBLE_EQ(sword->CurrentDamage, 10);
        EXPECT_DOUBLE_EQ(bow->CurrentDamage, 10);
        // The hero is shared by both cases, so each one takes its weapons off again and the next
        // starts with empty hands.
        UnEquip(bowSlot);
        UnEquip(swordSlot);
    }
}

TEST_F(EquipBoostersTest, ACharacterStatCountsTheHeldWeaponsOfItsCategoryAndLeavesOutTheOneLeaving) {
    struct Case {
        const char* name;
        bool forAll;
        std::vector<double> factors;  // held Bow, Bow, Sword; then after each unequip: Sword, Bow, Bow
    };
    // With two bows and a sword held, the Bow case counts 2, stays at 2 when the sword goes, then
    // falls to 1 and 0. The all case counts 3, 2, 1, 0. If the weapon being removed were still
    // counted, unequipping the first bow would leave the Bow case at 2.
    for (const Case& c : {Case{"Bow", false, {2, 2, 1, 0}}, Case{"all", true, {3, 2, 1, 0}}}) {
        SCOPED_TRACE(c.name);
        auto bowA = WeaponSlot("BowA"), bowB = WeaponSlot("BowB"), sword = WeaponSlot("SwordA");
        Equip(bowA);
        Equip(bowB);
        Equip(sword);
        auto prototype = std::make_shared<BoosterStatCharacterOnWeaponCategory>();
        prototype->WeaponCategory = WeaponCategory::Bow;
        prototype->forAll = c.forAll;
        prototype->booster = std::make_shared<BoosterStat>();
        prototype->booster->stat.StatID = "Armor";
        prototype->booster->stat.baseUnit = 3;
        prototype->booster->stat.mathLevel = std::make_shared<AddictiveLevel>();  // +1 a level from 2
        auto boosterSlot = EquipmentSlot({prototype}, 2);
        equipmentController->EquipItem(boosterSlot);
        auto running = Running<BoosterStatCharacterOnWeaponCategory>();
        ASSERT_NE(running, nullptr);
        ASSERT_NE(running->cacheBooster, nullptr);
        // The shared pointer keeps the contributor readable after the booster has ended, which the
        // last check of the case relies on.
        std::shared_ptr<BoosterStat> booster = running->cacheBooster;
        // The count is written into stat.Factor and the slot's level into Level, so the running
        // booster needs its own copy. Writing to the prototype's would carry over into later uses
        // of the item.
        EXPECT_NE(booster, prototype->booster) << "a private copy";
        EXPECT_EQ(booster->Level, 2) << "the slot's level";
        EXPECT_EQ(Holding(hero->statsInstance, booster.get()), 1);
        EXPECT_DOUBLE_EQ(booster->stat.Factor, c.factors[0]);
        // A base of 3 plus 1 for level 2 makes 4 for each counted weapon: 8 in the Bow case with
        // two bows and 12 in the all case with three weapons.
        EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), 4 * c.factors[0]);

        UnEquip(sword);
        EXPECT_DOUBLE_EQ(booster->stat.Factor, c.factors[1]);
        UnEquip(bowA);
        EXPECT_DOUBLE_EQ(booster->stat.Factor, c.factors[2]);
        UnEquip(bowB);
        // At a factor of 0 the contributor is worth nothing but is not replaced: the same object
        // counts up again when a bow returns.
        EXPECT_DOUBLE_EQ(booster->stat.Factor, c.factors[3]);
        EXPECT_DOUBLE_EQ(prototype->booster->stat.Factor, 1) << "the prototype is untouched";
        Equip(bowA);
        EXPECT_DOUBLE_EQ(booster->stat.Factor, 1) << "an equip counts again";
        // The recount changes the factor of the contributor already in the list. Adding it again
        // at each notice would show as 2 here.
        EXPECT_EQ(Holding(hero->statsInstance, booster.get()), 1);

        UnEquip(boosterSlot);
        EXPECT_EQ(Holding(hero->statsInstance, booster.get()), 0);
        UnEquip(bowA);
        // One bow was held when the booster ended. Had it still been listening, this last unequip
        // would have taken the factor from 1 to 0.
        EXPECT_DOUBLE_EQ(booster->stat.Factor, 1) << "ended, it no longer hears the holder";
    }
}

TEST_F(EquipBoostersTest, AWeaponStatOnAWeaponItemStaysWhenAnotherWeaponLeavesAndGoesWithItsOwnWeapon) {
    auto prototype = std::make_shared<BoosterStatWeapon>();
    // With forAll set the category is not asked, so the sword and the Magic weapon that carries
    // the booster both gain 4.
    prototype->forAll = true;
    prototype->booster = WeaponBooster(4);
    AddWeaponItem("Blessed", WeaponCategory::Magic, false, {prototype});

    auto swordA = WeaponSlot("SwordA");
    Weapon* sword = Equip(swordA);
    auto blessedSlot = WeaponSlot("Blessed");
    Weapon* blessed = Equip(blessedSlot);
    ASSERT_TRUE(sword && blessed);
    auto running = Running<BoosterStatWeapon>();
    ASSERT_NE(running, nullptr);
    // A booster that comes from a weapon item is bound to that weapon's object, which is how it
    // tells its own weapon leaving from any other weapon leaving.
    EXPECT_EQ(running->InstanceObject(), &blessed->gameObject());
    EXPECT_DOUBLE_EQ(sword->CurrentDamage, 14);
    EXPECT_DOUBLE_EQ(blessed->CurrentDamage, 14);

    // Another weapon leaving changes nothing for the rest; a new one gets the booster.
    UnEquip(swordA);
    EXPECT_EQ(Holding(blessed->statsInstance, running->cacheBooster.get()), 1);
    EXPECT_DOUBLE_EQ(blessed->CurrentDamage, 14);
    Weapon* bow = Equip(WeaponSlot("BowA"));
    Weapon* swordB = Equip(WeaponSlot("SwordB"));
    EXPECT_DOUBLE_EQ(bow->CurrentDamage, 14);
    EXPECT_DOUBLE_EQ(swordB->CurrentDamage, 14);

    // Its own weapon leaving strips it from every weapon at once.
    const IBaseStatController* contributor = running->cacheBooster.get();
    UnEquip(blessedSlot);
    EXPECT_EQ(Running<BoosterStatWeapon>(), nullptr);
    for (Weapon* left : {bow, swordB}) {
        EXPECT_EQ(Holding(left->statsInstance, contributor), 0);
        EXPECT_DOUBLE_EQ(left->CurrentDamage, 10);
    }
}

TEST_F(EquipBoostersTest, AWeaponStatOfACategoryFromEquipmentSkipsOtherCategoriesAndTakesTheSlotsLevel) {
    Weapon* sword = Equip(WeaponSlot("SwordA"));
    Weapon* bow = Equip(WeaponSlot("BowA"));
    // forAll is left at its default here, so the category decides: the bow is boosted and the
    // sword stays at 10.
    auto prototype = std::make_shared<BoosterStatWeapon>();
    prototype->WeaponCategory = WeaponCategory::Bow;
    prototype->booster = WeaponBooster(4, std::make_shared<AddictiveLevel>());
    auto boosterSlot = EquipmentSlot({prototype}, 3);
    equipmentController->EquipItem(boosterSlot);
    EXPECT_DOUBLE_EQ(sword->CurrentDamage, 10);
    // Levels 2 and 3 each add 1 to the base of 4, and the resulting 6 goes on top of the bow's 10.
    EXPECT_DOUBLE_EQ(bow->CurrentDamage, 16) << "4 at level 3: 6";
    UnEquip(boosterSlot);
    EXPECT_DOUBLE_EQ(bow->CurrentDamage, 10);
}

TEST_F(EquipBoostersTest, DamageGrowsWithMissingHealthOfTheHeroOnly) {
    Health* health = HealthOf(hero);
    Character* enemy = Actor("enemy", "Enemies", {5, 0});
    // With this set, the hit on the enemy below is announced as well. If it were silent, the check
    // that the booster ignores other actors would prove nothing.
    HealthOf(enemy)->TriggerEventOnChangeHealth = true;  // as a boss's
    Frames(1);

    struct Case {
        const char* name;
        double xHealth;
        float perStep;
        double afterHit30, afterHeal10;
    };
    // The bonus is the missing health divided by xHealth, times the buff per step, and part steps
    // count. With 30 missing, 2 per 2 points gives 30 and 1 per 4 points gives 7.5; after healing
    // 10, the 20 still missing give 20 and 5.
    for (const Case& c : {Case{"default tuning", 2, 2, 30, 20}, Case{"1 per 4 points", 4, 1, 7.5, 5}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one hero, and the first leaves it 50 points down. Without this reset
        // the second would start at 50 / 4 = 12.5 and not at 0.
        health->SetCurrentHealth(health->MaxHealth);
        auto prototype = std::make_shared<BoosterDamageBaseHealth>();
        prototype->xHealth = c.xHealth;
        prototype->damageBuffPerXHealth = c.perStep;
        auto boosterSlot = EquipmentSlot({prototype});
        equipmentController->EquipItem(boosterSlot);
        auto running = Running<BoosterDamageBaseHealth>();
        ASSERT_NE(running, nullptr);
        ASSERT_NE(running->boosterDamage, nullptr);
        // Held by the test so that the value can still be read after the unequip.
        std::shared_ptr<BoosterStat> booster = running->boosterDamage;
        EXPECT_EQ(booster->StatID(), "Damage");
        EXPECT_EQ(Holding(hero->statsInstance, booster.get()), 1);
        EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), 0) << "full health";

        health->CauseDamage(30, nullptr, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), c.afterHit30);
        // Negative damage is a heal, so the bonus has to shrink as well as grow.
        health->CauseDamage(-10, nullptr, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), c.afterHeal10);
        // A silent change of the hero's health is only read at the hero's next notice, which a
        // hit on another actor is not.
        health->SetCurrentHealth(health->CurrentHealth() - 20);
        // The silent change above leaves the hero 40 points down. A booster that reacted to the
        // enemy's notice would read that and move to 40 or 10, so an unchanged value shows that it
        // checks whose health changed.
        HealthOf(enemy)->CauseDamage(40, nullptr, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), c.afterHeal10) << "another actor's health";

        UnEquip(boosterSlot);
        EXPECT_EQ(Holding(hero->statsInstance, booster.get()), 0);
        health->CauseDamage(10, nullptr, nullptr, nullptr);
        // The hero is now 50 points down; a booster still listening would show 50 or 12.5.
        EXPECT_DOUBLE_EQ(booster->CurrentStatValue(), c.afterHeal10) << "ended, it no longer listens";
    }
}

TEST_F(EquipBoostersTest, AHealBoosterAddsToHealsThatTakeTheExtraUpToTheMaximum) {
    Health* health = HealthOf(hero);
    Frames(1);
    // The hit makes room for the heals that follow, which would otherwise run into the maximum at
    // once.
    health->CauseDamage(50, nullptr, nullptr, nullptr);
    auto boosterSlot = EquipmentSlot({std::make_shared<BoosterHeal>()});  // the default 2
    equipmentController->EquipItem(boosterSlot);
    EXPECT_DOUBLE_EQ(health->ExtraWhenHeal, 2);
    health->CauseDamage(-5, nullptr, nullptr, nullptr);
    // 50 left, plus the heal of 5 and the extra 2.
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 57);
    // The final true makes this heal skip the extra, so 57 becomes 62 and not 64.
    health->CauseDamage(-5, nullptr, nullptr, nullptr, false, true);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 62) << "a heal that ignores the extra";
    // 62 + 37 is 99, one short of full, and the extra 2 makes 101. Reaching the maximum exactly
    // shows both that the extra was added and that the sum was capped.
    health->CauseDamage(-37, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), health->MaxHealth);

    UnEquip(boosterSlot);
    EXPECT_DOUBLE_EQ(health->ExtraWhenHeal, 0);
}

TEST_F(EquipBoostersTest, AWeaponStatOnItsOwnWeaponFollowsTheWeaponsLevel) {
    auto prototype = std::make_shared<BoosterStatWeaponBaseOnLevel>();
    prototype->booster = WeaponBooster(2, std::make_shared<AddictiveLevel>());  // +1 a level from 2
    AddWeaponItem("Growing", WeaponCategory::Sword, true, {prototype});
    Weapon* other = Equip(WeaponSlot("SwordA"));

    // The level comes from this slot's weapon record. The slot is kept so that the record can be
    // changed later and the weapon unequipped.
    auto slot = WeaponSlot("Growing", 3);
    Weapon* growing = Equip(slot);
    ASSERT_NE(growing, nullptr);
    auto running = Running<BoosterStatWeaponBaseOnLevel>();
    ASSERT_NE(running, nullptr);
    ASSERT_NE(running->cacheBooster, nullptr);
    EXPECT_EQ(Holding(growing->statsInstance, running->cacheBooster.get()), 1);
    // The base of 2 plus 1 each for levels 2 and 3 is 4, on top of the weapon's 10.
    EXPECT_DOUBLE_EQ(growing->CurrentDamage, 14) << "2 at level 3, after the equip's refresh";
    EXPECT_DOUBLE_EQ(other->CurrentDamage, 10) << "only its own weapon";

    // A merged weapon: the slot's level rises and the weapon's next refresh follows it.
    std::static_pointer_cast<WeaponInstance>(slot->dataExtend)->levelWeapon = 5;
    hero->RefreshData();
    EXPECT_EQ(running->cacheBooster->Level, 5);
    // Level 5 gives 2 + 4 = 6 on top of 10.
    EXPECT_DOUBLE_EQ(growing->CurrentDamage, 16);

    const IBaseStatController* contributor = running->cacheBooster.get();
    // Calling OnDestroy directly lets the strip be checked while the weapon is still equipped and
    // its pointer valid. The unequip that follows must then cope with a booster that has already
    // ended.
    running->OnDestroy();
    EXPECT_EQ(Holding(growing->statsInstance, contributor), 0);
    UnEquip(slot);
    EXPECT_EQ(Running<BoosterStatWeaponBaseOnLevel>(), nullptr);

    // Bound to no weapon (the item is not a weapon), or without a booster in the data, a booster
    // boosts nothing and says why.
    auto stray = std::make_shared<BoosterStatWeaponBaseOnLevel>();
    stray->booster = WeaponBooster(2);
    // One item carries all three faulty set-ups: a booster meant for a weapon but placed on
    // equipment, and two with no booster set. None may stop the others from starting and
    // reporting.
    auto straySlot = EquipmentSlot({stray, std::make_shared<BoosterStatWeapon>(),
                                    std::make_shared<BoosterStatCharacterOnWeaponCategory>()});
    // Compared after the equip, so a contributor wrongly added to the hero would show as a larger
    // list.
    const size_t heroStats = hero->statsInstance.size();
    Engine::Log::BeginCapture();
    equipmentController->EquipItem(straySlot);
    const std::string log = Engine::Log::EndCapture();
    EXPECT_NE(
        log.find("BoosterStatWeaponBaseOnLevel of item '" + straySlot->item + "' is not bound to a weapon"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("BoosterStatWeapon of item '" + straySlot->item + "' has no booster"),
              std::string::npos);
    EXPECT_NE(
        log.find("BoosterStatCharacterOnWeaponCategory of item '" + straySlot->item + "' has no booster"),
        std::string::npos);
    // The unbound booster still counts as running, just without a contributor, so it also has to
    // be removed again with its item.
    ASSERT_NE(Running<BoosterStatWeaponBaseOnLevel>(), nullptr);
    EXPECT_EQ(Running<BoosterStatWeaponBaseOnLevel>()->cacheBooster, nullptr);
    EXPECT_EQ(hero->statsInstance.size(), heroStats);
    EXPECT_DOUBLE_EQ(other->CurrentDamage, 10);
    // Equipping a bow sends a notice while the three idle boosters are in place, so each has to
    // tolerate having no contributor.
    Equip(WeaponSlot("BowA"));  // the notices find nothing to do
    UnEquip(straySlot);
    EXPECT_TRUE(hero->GetAllUseItemController().empty());
}

TEST_F(EquipBoostersTest, BoostersAreReadFromDataByTypeAndAWronglyTypedFieldIsReportedAndDefaulted) {
    // The data names a controller's class in its type field, so each booster must be registered
    // under exactly this name to be created.
    for (const char* type : {"BoosterDamageWeaponCategory", "BoosterStatCharacterOnWeaponCategory",
                             "BoosterStatWeapon", "BoosterDamageWeaponRange", "BoosterHeal",
                             "BoosterDamageBaseHealth", "BoosterStatWeaponBaseOnLevel"})
        EXPECT_TRUE(Engine::TypeRegistry::Has(type)) << type;

    // The line breaks in this text matter: healExtra stands on its tenth line, which is the line
    // the reported issue must name. Reflowing the text means changing that number too.
    const std::string text = R"({
  "type": "EquipmentItem",
  "ID": "Charm",
  "useIfExistInventory": true,
  "useItemControllers": [
    {"type": "BoosterDamageWeaponCategory", "damageBuff": 6, "WeaponCategory": "Bow"},
    {"type": "BoosterStatCharacterOnWeaponCategory", "forAll": true, "WeaponCategory": "Magic",
     "booster": {"type": "BoosterStat", "stat": {"StatID": "Armor", "baseUnit": 2}}},
    {"type": "BoosterHeal",
     "healExtra": "plenty"},
    {"type": "BoosterDamageBaseHealth", "xHealth": 5, "damageBuffPerXHealth": 1}
  ]
})";
    // The list of issues is global, so it is emptied before the read to make the count exact, and
    // again afterwards so that nothing reaches later tests.
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Equip_Charm.json";
    // The source holds only a pointer to the text, so the string must outlive the reader.
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    EquipmentItem item;
    item.Read(reader);
    // The controller with the bad field is still created: the error costs that one field, not the
    // entry or those after it.
    ASSERT_EQ(item.useItemControllers.size(), 4u);

    auto* category = dynamic_cast<BoosterDamageWeaponCategory*>(item.useItemControllers[0].get());
    ASSERT_NE(category, nullptr);
    EXPECT_FLOAT_EQ(category->damageBuff, 6);
    EXPECT_EQ(category->WeaponCategory, WeaponCategory::Bow);
    auto* count = dynamic_cast<BoosterStatCharacterOnWeaponCategory*>(item.useItemControllers[1].get());
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->forAll);
    EXPECT_EQ(count->WeaponCategory, WeaponCategory::Magic);
    ASSERT_NE(count->booster, nullptr);
    EXPECT_DOUBLE_EQ(count->booster->stat.baseUnit, 2);
    auto* heal = dynamic_cast<BoosterHeal*>(item.useItemControllers[2].get());
    ASSERT_NE(heal, nullptr);
    EXPECT_FLOAT_EQ(heal->healExtra, 2) << "the wrongly typed field keeps its default";
    auto* missing = dynamic_cast<BoosterDamageBaseHealth*>(item.useItemControllers[3].get());
    ASSERT_NE(missing, nullptr);
    EXPECT_DOUBLE_EQ(missing->xHealth, 5);
    EXPECT_FLOAT_EQ(missing->damageBuffPerXHealth, 1);

    ASSERT_EQ(Engine::DataIssues::All().size(), 1u);
    const Engine::DataIssue& issue = Engine::DataIssues::All()[0];
    EXPECT_EQ(issue.file, "Equip_Charm.json");
    EXPECT_EQ(issue.line, 10);
    // The path counts list entries from 0, so index 2 is the third controller.
    EXPECT_EQ(issue.field, "useItemControllers[2].healExtra");
    Engine::DataIssues::Clear();

    // A clone copies its class's tuning and the booster reference, and none of the run.
    auto countClone = std::static_pointer_cast<BoosterStatCharacterOnWeaponCategory>(count->Clone());
    EXPECT_TRUE(countClone->forAll);
    EXPECT_EQ(countClone->WeaponCategory, WeaponCategory::Magic);
    // Cloning only shares the booster reference. The private copy is made when the booster starts,
    // which is why cacheBooster is still null in the clone.
    EXPECT_EQ(countClone->booster, count->booster);
    EXPECT_EQ(countClone->cacheBooster, nullptr);
    auto categoryClone = std::static_pointer_cast<BoosterDamageWeaponCategory>(category->Clone());
    EXPECT_FLOAT_EQ(categoryClone->damageBuff, 6);
    EXPECT_EQ(categoryClone->WeaponCategory, WeaponCategory::Bow);
    auto missingClone = std::static_pointer_cast<BoosterDamageBaseHealth>(missing->Clone());
    EXPECT_DOUBLE_EQ(missingClone->xHealth, 5);
    EXPECT_FLOAT_EQ(missingClone->damageBuffPerXHealth, 1);
    EXPECT_FLOAT_EQ(std::static_pointer_cast<BoosterHeal>(heal->Clone())->healExtra, 2);
}

// In the run: the hero's first weapon gains the damage of an equipment item put into the run
// inventory, and loses it when the item leaves.
class EquipBoostersRunSceneTest : public Testing::RunSceneFixture {};

TEST_F(EquipBoostersRunSceneTest, AnEquipmentItemInTheRunInventoryBoostsTheHerosWeaponsOfItsCategory) {
    StartRun();
    // This only has to be long enough for the run to reach Playing, which the next line checks.
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Character* hero = core->MainPlayer();
    auto* holder = hero->GetComponent<CharacterHandleWeapon>();
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->CurrentHandleWeapons().empty());
    Weapon* weapon = holder->CurrentHandleWeapons().front().Get();
    ASSERT_TRUE(weapon && weapon->Data && weapon->Data->WeaponItem());
    // The weapon comes from the run's own data, so its damage is measured here and the later
    // checks are relative to it.
    const double damage = weapon->CurrentDamage;

    auto prototype = std::make_shared<BoosterDamageWeaponCategory>();
    // The category is copied from the weapon in hand, so the booster matches whichever weapon the
    // hero starts with.
    prototype->WeaponCategory = weapon->Data->WeaponItem()->WeaponCategory;
    prototype->damageBuff = 7;
    auto item = std::make_unique<EquipmentItem>();
    item->ID = "TestWhetstone";
    item->categoryItem = CategoryItem::ItemEquip;
    item->useIfExistInventory = true;
    item->useItemControllers = {prototype};
    // The run scene uses the catalogue already loaded. The item must be in it before AddItem is
    // called, since the slot refers to the item only by its ID.
    auto* catalogue = EquipmentItemCollection::Instance();
    ASSERT_NE(catalogue, nullptr);
    catalogue->items.emplace_back(
        static_cast<EquipmentItem*>(Engine::Assets::Add(std::move(item), "TestEquip_Whetstone")));

    std::vector<std::string> used;
    // The listener captures a local by reference, so it is removed right after the call it watches
    // and before used goes out of scope.
    Engine::Trace::SetListener([&used](const nlohmann::json& line) {
        if (line.value("event", "") == "useItem") used.push_back(line.value("controller", ""));
    });
    auto slot = hero->Data->inventory->AddItem("TestWhetstone", CategoryItem::ItemEquip, 1);
    Engine::Trace::SetListener(nullptr);
    ASSERT_NE(slot, nullptr);
    // Comparing the whole list shows that the booster was used exactly once and that no other
    // controller was used along with it.
    EXPECT_EQ(used, std::vector<std::string>{"BoosterDamageWeaponCategory"});
    EXPECT_DOUBLE_EQ(weapon->CurrentDamage, damage + 7);
    Seconds(0.5f);
    EXPECT_DOUBLE_EQ(weapon->CurrentDamage, damage + 7) << "nothing per frame undoes it";

    // The slot holds a quantity of 1, so removing 1 empties it and ends the booster.
    hero->Data->inventory->RemoveItem(slot, 1);
    EXPECT_DOUBLE_EQ(weapon->CurrentDamage, damage);
    // Takes back the entry appended above, which is still the last one.
    catalogue->items.pop_back();
}

}  // namespace
