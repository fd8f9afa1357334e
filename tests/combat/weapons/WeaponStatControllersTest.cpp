#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/LaserWeapon.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "combat/weapons/stats/BindingStatProperty.h"
#include "combat/weapons/stats/WeaponStatControllers.h"
#include "data/stats/WeaponStatCollection.h"
#include "data/stats/WeaponStatConfig.h"
#include "data/stats/WeaponStatInstance.h"
#include "engine/Asset.h"
#include "engine/render/LineRenderer.h"
#include "run/damage/DamageOnRaycast.h"

using namespace GRV::Scripts::Core;

namespace {

class WeaponStatControllersTest : public Testing::WeaponKindFixture {
protected:
    void SetUp() override {
        WeaponKindFixture::SetUp();
        ASSERT_NE(Engine::Assets::Load<WeaponStatCollection>("WeaponStatCollection"), nullptr);
    }
    // The weapon gets its own stat of that id at that value, through the catalogue's definition and
    // its prototype, as an equipped weapon does.
    void Give(Weapon* weapon, const std::string& id, double value) {
        WeaponStatConfig& config = configs.emplace_back();
        config.StatID = id;
        config.baseUnit = value;
        WeaponStatItem* item = config.statItem();
        ASSERT_NE(item, nullptr) << id;
        item->InitData(weapon->Owner(), weapon, std::make_shared<WeaponStatInstance>(id, 1), &config);
    }
    std::deque<WeaponStatConfig> configs;  // the controllers keep pointers to them
};

TEST_F(WeaponStatControllersTest, EveryWeaponStatDefinitionCarriesTheControllerOfItsKind) {
    const std::pair<const char*, const char*> kinds[] = {
        {"Damage", "WeaponDamageStatController"},
        {"SpeedAttack", "WeaponSpeedAttackStatController"},
        {"RangeAttack", "WeaponRangeAttackStatController"},
        {"ForceBackRange", "WeaponForceBackStatController"},
        {"LivesProjectile", "WeaponLivesStatController"},
        {"SpeedProjectile", "WeaponSpeedProjectileStatController"},
        {"RangeDamage", "WeaponRangeDamageStatController"},
        {"Critical", "WeaponCriticalStatController"},
        {"CriticalDamage", "WeaponCriticalDamageStatController"},
        {"Duration", "CommonWeaponStatController"},
    };
    for (auto [id, kind] : kinds) {
        WeaponStatItem* item = WeaponStatCollection::Instance()->GetStat(id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_NE(item->statController, nullptr) << id;
        EXPECT_STREQ(item->statController->TypeName(), kind) << id;
    }
}

// The owner's attack speed is a percentage bonus on the weapon's own: 50 on 2 gives 3 attacks a
// second. Range 4 reaches the weapon and a radar of 6; knock-back and damage arrive as they are.
TEST_F(WeaponStatControllersTest, TotalsArePushedThroughTheWeaponsSetters) {
    Character* hero = Actor("Hero", "Player", {}, {{"SpeedAttack", 50}});
    auto* weapon = Make<MeleeWeapon>("MeleeWeaponExample", hero);
    Give(weapon, "SpeedAttack", 2);
    Give(weapon, "RangeAttack", 4);
    Give(weapon, "ForceBackRange", 7.5);
    Give(weapon, "Damage", 12.9);
    EXPECT_FLOAT_EQ(weapon->reloadTime, 1.0f / 3);
    EXPECT_FLOAT_EQ(weapon->rangeAttack, 4);
    EXPECT_FLOAT_EQ(weapon->Radar()->rangeRadius, 6);
    EXPECT_EQ(weapon->rangeObject->transform().localScale(), Engine::Vector2(4, 4));  // the kind's own setter
    EXPECT_FLOAT_EQ(weapon->CacheDamageAble().at(0)->DamageCausedKnockbackForce, 7.5f);
    EXPECT_EQ(weapon->CacheDamageAble().at(0)->DamageCaused, 12);

    // A refresh pushes them again, from the totals of now.
    weapon->rangeAttack = 0;
    weapon->RefreshData();
    EXPECT_FLOAT_EQ(weapon->rangeAttack, 4);
}

TEST_F(WeaponStatControllersTest, LivesAreTruncatedToWholeRays) {
    auto* laser = Make<LaserWeapon>("LaserWeaponExample", Actor("Hero", "Player"));
    Give(laser, "LivesProjectile", 2.9);
    EXPECT_EQ(dynamic_cast<DamageOnRaycast*>(laser->CacheDamageAble().at(0))->RaycastCount(), 2);
}

// A speed total of 0 (an owner's bonus of -100 on any weapon speed) leaves the weapon unable to
// attack, with its reload as it was, instead of an endless reload.
TEST_F(WeaponStatControllersTest, ASpeedTotalOfZeroLeavesTheWeaponUnableToAttack) {
    Character* hero = Actor("Hero", "Player", {}, {{"SpeedAttack", -100}});
    auto* weapon = Make<MeleeWeapon>("MeleeWeaponExample", hero);
    int attacks = 0;
    weapon->OnAttackEvent.AddListener([&] { ++attacks; });
    Give(weapon, "SpeedAttack", 2);
    EXPECT_FALSE(weapon->CanAttack());
    EXPECT_TRUE(std::isfinite(weapon->reloadTime));
    weapon->AddTarget(&Enemy({1, 0})->gameObject());
    weapon->StartWeaponRequest();
    Seconds(2);
    EXPECT_EQ(attacks, 0);
}

// A binding writes the total times its factor: from the weapon, the owner's stat plus the weapon's
// own; from the actor, the actor's alone.
TEST_F(WeaponStatControllersTest, BindingsWriteTotalsTimesTheirFactor) {
    Character* hero = Actor("Hero", "Player", {}, {{"RangeAttack", 3}});
    auto* laser = Make<LaserWeapon>("LaserWeaponExample", hero);
    Give(laser, "RangeAttack", 5);  // a weapon total of 8
    auto* binding = laser->gameObject().AddComponent<BindingStatProperty>();
    BindingStatPropertyElement& fromWeapon = binding->bindingElement.emplace_back();
    fromWeapon.stat = "RangeAttack";
    fromWeapon.valueFloat = {"Beam", "DamageOnRaycast.lengthRaycast"};
    fromWeapon.factor = 0.5f;
    BindingStatPropertyElement& fromActor = binding->bindingElement.emplace_back();
    fromActor.stat = "RangeAttack";
    fromActor.valueFloat = {"Beam", "LineRenderer.width"};
    fromActor.owner = BindingStatPropertyElement::OwnerSource::Character;
    BindingStatPropertyElement& unknown = binding->bindingElement.emplace_back();
    unknown.valueFloat = {"Nowhere", "DamageOnRaycast.lengthRaycast"};
    EXPECT_FALSE(binding->Valid(unknown));

    laser->RefreshData();  // the weapon's refresh runs every binding below it
    Engine::GameObject* beam = laser->gameObject().Find("Beam");
    EXPECT_FLOAT_EQ(beam->GetComponent<DamageOnRaycast>()->lengthRaycast, 4);
    EXPECT_FLOAT_EQ(beam->GetComponent<Engine::LineRenderer>()->startWidth, 3);
}

}  // namespace
