#include <gtest/gtest.h>

#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "engine/TweenPlayer.h"
#include "engine/physics/Collider2D.h"
#include "run/damage/IDamageBehavior.h"

using namespace GRV::Scripts::Core;
using Knockback = IDamageBehavior::KnockbackStyles;

namespace {

class MeleeWeaponTest : public Testing::WeaponKindFixture {};

// A using time of 0.8 on a reload of 0.5 (attack speed 2) is cut to 0.5 by the first attack, which
// already swings for 0.5 s; the cut lasts. Without the clip the swing keeps its 0.8 s.
TEST_F(MeleeWeaponTest, TheSwingIsClippedToTheReloadTimeFromTheFirstAttackOn) {
    for (bool clip : {true, false}) {
        const float y = clip ? 0.0f : 10.0f;
        Character* hero = Actor("Hero", "Player", {0, y});
        auto* weapon = Make<MeleeWeapon>("MeleeWeaponExample", hero, {0, y});
        weapon->forceUsingTimeBaseOnReload = clip;
        weapon->usingTime = 0.8f;
        weapon->SetRange(1.5f);
        weapon->SpeedAttack(2);
        weapon->SetKnockBackPower(0);  // the target stays in range for the second swing
        weapon->AddTarget(&Enemy({1.2f, y})->gameObject());
        weapon->StartWeaponRequest();
        Frames(1);
        ASSERT_EQ(weapon->weaponState.CurrentState(), WeaponState::Using) << clip;
        const float swing = clip ? 0.5f : 0.8f;
        EXPECT_FLOAT_EQ(weapon->usingTime, swing) << clip;
        EXPECT_FLOAT_EQ(weapon->tweenAnim->duration, swing) << clip;
        EXPECT_TRUE(weapon->hitBox->enabled() && weapon->hitBox->isTrigger()) << clip;
        Seconds(swing - 0.05f);
        EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Using) << clip;
        Seconds(0.1f);
        EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Reloading) << clip;
        EXPECT_FALSE(weapon->hitBox->enabled() || weapon->hitBox->isTrigger()) << clip;
        Seconds(0.5f);  // the second swing: the same length
        EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Using) << clip;
        EXPECT_FLOAT_EQ(weapon->usingTime, swing) << clip;
        weapon->StopWeaponRequest();
    }
}

// The blade sweeps through an enemy in front of it: the hit pushes it (AddForce) during the swing,
// and the damage objects stop pushing once the swing is over.
TEST_F(MeleeWeaponTest, TheBladeHitsAndPushesOnlyDuringTheSwing) {
    Character* hero = Actor("Hero", "Player", {0, 0});
    Character* enemy = Enemy({1.2f, 0});
    auto* weapon = Make<MeleeWeapon>("MeleeWeaponExample", hero, {0, 0});
    IDamageBehavior* blade = weapon->CacheDamageAble().at(0);
    EXPECT_EQ(blade->DamageCausedKnockbackType, Knockback::NoKnockback);
    weapon->usingTime = 0.3f;
    weapon->SetKnockBackPower(6);
    weapon->AddTarget(&enemy->gameObject());
    weapon->StartWeaponRequest();
    Frames(1);
    ASSERT_EQ(weapon->weaponState.CurrentState(), WeaponState::Using);
    EXPECT_EQ(blade->DamageCausedKnockbackType, Knockback::AddForce);
    Seconds(0.25f);
    EXPECT_EQ(HitsOn(enemy), 1);
    EXPECT_GT(enemy->transform().position().x, 1.2f);  // pushed away from the hero
    Seconds(0.1f);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Reloading);
    EXPECT_EQ(blade->DamageCausedKnockbackType, Knockback::NoKnockback);
    EXPECT_FALSE(blade->enabled());
}

TEST_F(MeleeWeaponTest, TheRangeScalesTheRangeObjectAndNotTheBase) {
    auto* weapon = Make<MeleeWeapon>("MeleeWeaponExample", nullptr);
    weapon->SetRange(2.5f);
    EXPECT_FLOAT_EQ(weapon->rangeAttack, 2.5f);
    EXPECT_EQ(weapon->rangeObject->transform().localScale(), Engine::Vector2(2.5f, 2.5f));
    EXPECT_EQ(weapon->transform().localScale(), Engine::Vector2::one());
}

}  // namespace
