/*
 * Drives an actor's equipment controller with inventory slots and checks two results side by side:
 * the slots counted as equipped, and the live weapons held by the weapon holder on the same
 * object. The catalogue is built before the actor is initialized, and the slots refer to its
 * entries by id. A slot can be equipped without giving a weapon, either because its entry has no
 * model or because its id is not in the catalogue, so the two counts may differ. The asset store
 * is emptied around each test, which keeps one test's catalogue out of the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/weapons/Weapon.h"
#include "combat/weapons/WeaponModels.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterEquipmentController.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace GRV::Scripts::Core;

namespace {

class EquipmentTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Assets::UnloadAll();
        Boot({});
        // A catalogue of one weapon without a model: its slots are equipped but make no weapon.
        auto item = std::make_unique<WeaponItem>();
        item->ID = "Blade";
        item->categoryItem = CategoryItem::Weapon;
        // Ownership passes to the asset store here, so item is empty afterwards and the raw
        // pointer returned is the one the collection refers to.
        auto* blade = static_cast<WeaponItem*>(Assets::Add(std::move(item), "TestBlade"));
        // And one with the sword's model.
        WeaponModels::Load();
        auto modelled = std::make_unique<WeaponItem>();
        modelled->ID = "Sword";
        modelled->categoryItem = CategoryItem::Weapon;
        modelled->Models = {DictionaryGameObject("Default", "weapons/Sword")};
        auto* sword = static_cast<WeaponItem*>(Assets::Add(std::move(modelled), "TestSword"));
        auto weapons = std::make_unique<WeaponCollection>();
        weapons->weapons = {blade, sword};
        Assets::Add(std::move(weapons), "TestWeapons");
        GameObject* go = GameObject::Create("hero");
        hero = go->AddComponent<Character>();
        equipment = go->AddComponent<CharacterEquipmentController>();
        go->AddComponent<CharacterHandleWeapon>();
        // Runs once all three components are attached. The null record brings no saved equipment,
        // so the slots counted later are the tests' own.
        hero->Initialization(nullptr);
    }
    void TearDown() override {
        Testing::EngineFixture::TearDown();
        Assets::UnloadAll();  // the test catalogue goes with the test
    }
    // Leaves dataExtend alone, so a record found there after equipping was put there by the
    // controller.
    static std::shared_ptr<SlotInventory> WeaponSlot(const std::string& id) {
        auto slot = std::make_shared<SlotInventory>();
        slot->item = id;
        slot->cateGory = CategoryItem::Weapon;
        slot->quantity = 1;
        return slot;
    }

    Character* hero = nullptr;
    CharacterEquipmentController* equipment = nullptr;
};

TEST_F(EquipmentTest, AWeaponSlotGetsItsRecordAndEquippingItAgainHoldsItOnce) {
    auto slot = WeaponSlot("Blade");
    equipment->EquipItem(slot);
    auto record = std::dynamic_pointer_cast<WeaponInstance>(slot->dataExtend);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->weaponID, "Blade");
    EXPECT_EQ(record->levelWeapon, 1);
    EXPECT_EQ(record->dayLeft, 999);
    equipment->EquipItem(slot);
    EXPECT_EQ(equipment->SlotEquip().size(), 1u);
    // Compares addresses, not contents: a rebuilt record with equal fields would fail, and would
    // lose a raised level.
    EXPECT_EQ(std::dynamic_pointer_cast<WeaponInstance>(slot->dataExtend), record);
}

TEST_F(EquipmentTest, EquippingAnEquippedSlotAgainGivesUpItsWeaponFirst) {
    auto* holder = hero->gameObject().GetComponent<CharacterHandleWeapon>();
    auto slot = WeaponSlot("Sword");
    equipment->EquipItem(slot);
    Weapon* first = equipment->WeaponOf(slot.get());
    ASSERT_NE(first, nullptr);
    // A Ref can be tested after the object is gone. From here on, first serves only as an address
    // to compare and is not dereferenced.
    Ref<GameObject> firstObject = &first->gameObject();
    equipment->EquipItem(slot);
    Weapon* second = equipment->WeaponOf(slot.get());
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(holder->CurrentHandleWeapons().size(), 1u);
    EXPECT_EQ(holder->CurrentHandleWeapons().front().Get(), second);
    // The first weapon went back to the pool; the pool may hand the same object out again.
    if (second != first) {
        ASSERT_TRUE(firstObject);
        EXPECT_FALSE(firstObject->activeSelf());
    }
    EXPECT_EQ(equipment->SlotEquip().size(), 1u);
}

TEST_F(EquipmentTest, AnUnknownWeaponIsSkippedAndADeadActorUnequipsEverything) {
    auto unknown = WeaponSlot("NoSuchWeapon");
    equipment->EquipItem(unknown);
    EXPECT_EQ(equipment->WeaponOf(unknown.get()), nullptr);
    equipment->EquipItem(WeaponSlot("Blade"));
    equipment->EquipItem(WeaponSlot("Sword"));
    // The unknown id still takes a place: three slots are equipped, but only Sword has a model,
    // hence one weapon below.
    ASSERT_EQ(equipment->SlotEquip().size(), 3u);
    ASSERT_EQ(hero->gameObject().GetComponent<CharacterHandleWeapon>()->CurrentHandleWeapons().size(), 1u);
    hero->AddConditionState(CharacterConditionStates::Dead);
    EXPECT_TRUE(equipment->SlotEquip().empty());
    EXPECT_TRUE(hero->gameObject().GetComponent<CharacterHandleWeapon>()->CurrentHandleWeapons().empty());
}

}  // namespace
