#pragma once
// Skills on real actors in a bare headless scene: actors with health, movement and a weapon holder
// (DamageFixture), weapons of a small catalogue made in code (the sword's model, a damage of 10),
// and skills given to an actor the way enabling it does: a clone, its level, Init, OnStart, then the
// actor's skill list, which its frames update and its disabling ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/skills/ISkillController.h"
#include "combat/weapons/Weapon.h"
#include "combat/weapons/WeaponModels.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "data/stats/WeaponStatCollection.h"
#include "engine/Asset.h"
#include "run/actors/CharacterEquipmentController.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/damage/DamageFixture.h"
#include "run/pickups/CharacterCollectItem.h"

namespace Testing {

class SkillFixture : public DamageFixture {
protected:
    using ISkillController = GRV::Scripts::Core::ISkillController;
    using Weapon = GRV::Scripts::Core::Weapon;
    using WeaponItem = GRV::Scripts::Core::WeaponItem;

    void SetUp() override {
        Engine::Assets::UnloadAll();
        DamageFixture::SetUp();
        GRV::Scripts::Core::WeaponModels::Load();
        ASSERT_NE(Engine::Assets::Load<GRV::Scripts::Core::WeaponStatCollection>("WeaponStatCollection"),
                  nullptr);
        auto weapons = std::make_unique<GRV::Scripts::Core::WeaponCollection>();
        weaponCatalogue = weapons.get();
        Engine::Assets::Add(std::move(weapons), "TestWeapons");
    }
    void TearDown() override {
        DamageFixture::TearDown();
        Engine::Assets::UnloadAll();
    }

    // An actor ready for skills and in play: a run record (upgrade level 1), a weapon holder and an
    // equipment controller, initialised and enabled.
    // With collector, it also carries the collection ability, as the hero does.
    Character* SkillActor(const std::string& name, const std::string& team, Engine::Vector2 at = {},
                          bool collector = false) {
        Character* actor = Actor(name, team, at);
        if (collector) actor->gameObject().AddComponent<GRV::Scripts::Core::CharacterCollectItem>();
        actor->gameObject().AddComponent<GRV::Scripts::Core::CharacterEquipmentController>();
        actor->gameObject().AddComponent<GRV::Scripts::Core::CharacterHandleWeapon>();
        actor->Initialization(std::make_shared<GRV::Scripts::Core::CharacterInstanceSave>());
        actor->EnableCharacter();
        return actor;
    }
    // Gives the actor a clone of the prototype at a level, as enabling the actor does; the clone.
    template <class T>
    std::shared_ptr<T> Give(const std::shared_ptr<T>& prototype, Character* actor, int level = 1) {
        std::shared_ptr<ISkillController> skill = prototype->Clone();
        skill->SetLevel(level);
        skill->Init(actor);
        skill->OnStart();
        actor->skillControllers.push_back(skill);
        return std::dynamic_pointer_cast<T>(skill);
    }
    // A radar on the actor that holds target as its only target.
    static void Aim(Character* actor, Engine::GameObject* target) {
        auto* radar = actor->gameObject().GetOrAddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
        radar->autoFindTarget = false;
        radar->ForceTarget(target);
    }
    // A weapon definition with the sword's model and a damage of 10.
    WeaponItem& AddWeaponItem(const std::string& id, GRV::Scripts::Core::WeaponCategory category,
                              bool melee) {
        auto item = std::make_unique<WeaponItem>();
        item->ID = id;
        item->categoryItem = GRV::Scripts::Core::CategoryItem::Weapon;
        item->WeaponCategory = category;
        item->meleeWeapon = melee;
        item->Models = {GRV::Scripts::Core::DictionaryGameObject("Default", "weapons/Sword")};
        GRV::Scripts::Core::WeaponStatConfig damage;
        damage.StatID = "Damage";
        damage.baseUnit = 10;
        item->stats = {damage};
        auto* added = static_cast<WeaponItem*>(Engine::Assets::Add(std::move(item), "TestWeapon_" + id));
        weaponCatalogue->weapons.emplace_back(added);
        return *added;
    }
    // Equips a weapon of the catalogue on the actor; the weapon.
    Weapon* Equip(Character* actor, const std::string& id) {
        auto slot = std::make_shared<GRV::Scripts::Core::SlotInventory>();
        slot->item = id;
        slot->cateGory = GRV::Scripts::Core::CategoryItem::Weapon;
        slot->quantity = 1;
        auto record = std::make_shared<GRV::Scripts::Core::WeaponInstance>();
        record->weaponID = id;
        slot->dataExtend = record;
        auto* equipment = actor->GetComponent<GRV::Scripts::Core::CharacterEquipmentController>();
        equipment->EquipItem(slot);
        return equipment->WeaponOf(slot.get());
    }

    GRV::Scripts::Core::WeaponCollection* weaponCatalogue = nullptr;
};

}  // namespace Testing
