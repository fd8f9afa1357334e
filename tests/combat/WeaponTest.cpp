/*
 * Runs single weapons through their cycle of waiting, attacking and reloading in a booted engine
 * without a scene of its own, and checks state, attack count and damage object at chosen times. A
 * test builds its weapon with MakeWeapon, gives it a target where it needs one, starts it and lets
 * time pass. The fixture shares two things with the weapons: attacks, raised by their attack
 * event, and damage, the damage object of the weapon made last. The checks lie shortly before and
 * after the moment a change is due, so a change that comes too early fails as well as one that is
 * late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SharedVariable.h"
#include "engine/Transform.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/IDamageBehavior.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace GRV::Scripts::Core;

namespace {

class WeaponTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // A weapon at the origin with one damage object below it; attacks are counted.
    Weapon* MakeWeapon(WeaponMode mode = WeaponMode::Burst) {
        // Each call points damage at the new weapon's object, but attacks is not reset, so with
        // several weapons in a test it is a sum over all of them.
        GameObject* go = GameObject::Create("weapon");
        Weapon* weapon = go->AddComponent<Weapon>();
        weapon->mode = mode;
        weapon->rangeAttack = 6;
        damage = GameObject::Create("hitbox", go)->AddComponent<IDamageBehavior>();
        weapon->OnAttackEvent.AddListener([this] { ++attacks; });
        return weapon;
    }
    GameObject* TargetAt(Vector2 at) {
        GameObject* go = GameObject::Create("target");
        go->transform().SetPosition(at);
        return go;
    }
    // Starts without a stagger and runs until the first reload is over.
    static void StartNow(Weapon* weapon) {
        // The flag has to be off before the start request, because that request is what picks the
        // stagger. After the one frame a Burst weapon with a target in range has already attacked,
        // while a Semi weapon waits in Idle.
        weapon->delayActiveFollowRangeReloadTime = false;
        weapon->StartWeaponRequest();
        Frames(1);
    }

    IDamageBehavior* damage = nullptr;
    int attacks = 0;
};

TEST_F(WeaponTest, TheFirstShotIsStaggeredWithinTheReloadTime) {
    struct Case {
        float reloadTime, low, high;
    };
    // A reload of 0.6 s is staggered from 0, one of 2.5 s from 1 s up.
    for (Case c : {Case{0.6f, 0, 0.6f}, Case{2.5f, 1, 2.5f}}) {
        // The extremes start at the opposite ends, so the first sample inside the range replaces
        // both.
        float lowest = c.high, highest = c.low;
        // With an even spread, the chance that 200 draws all miss the lowest tenth is 0.9 to the
        // power of 200, below one in a billion, so the spread checks do not fail by bad luck.
        for (int i = 0; i < 200; ++i) {
            Weapon* weapon = MakeWeapon();
            weapon->reloadTime = c.reloadTime;
            weapon->StartWeaponRequest();
            EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Reloading);
            lowest = std::min(lowest, weapon->reloadingTime);
            highest = std::max(highest, weapon->reloadingTime);
        }
        EXPECT_GE(lowest, c.low) << c.reloadTime;
        EXPECT_LE(highest, c.high) << c.reloadTime;
        // Spread over the range, not stuck at one end.
        EXPECT_LT(lowest, c.low + 0.1f * (c.high - c.low)) << c.reloadTime;
        // For the 2.5 s reload the range is 1.5 wide, so the lowest draw must be under 1.15 and
        // the highest above 2.35.
        EXPECT_GT(highest, c.high - 0.1f * (c.high - c.low)) << c.reloadTime;
    }
}

TEST_F(WeaponTest, ADelayedStartWaitsItsDelayWithoutAStagger) {
    Weapon* weapon = MakeWeapon();
    weapon->delayActive = 0.3f;
    weapon->reloadTime = 2;
    weapon->StartWeaponRequest();
    // Checked at 0.25 s and 0.35 s, around the delay of 0.3 s. With a reload time of 2 s, a
    // stagger after the delay would still show as Reloading.
    Seconds(0.25f);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::None);
    Seconds(0.1f);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Idle);
    EXPECT_LE(weapon->reloadingTime, 0);
}

TEST_F(WeaponTest, AttackSpeedSetsTheReloadAndZeroLeavesTheWeaponUnableToAttack) {
    Weapon* weapon = MakeWeapon();
    weapon->SpeedAttack(2);
    // The reload time is one divided by the attack speed: 1 / 2 = 0.5 s.
    EXPECT_FLOAT_EQ(weapon->reloadTime, 0.5f);

    weapon->AddTarget(TargetAt({1, 0}));
    weapon->SpeedAttack(0);
    weapon->StartWeaponRequest();
    // A semi trigger otherwise fires without testing whether an attack is valid, so it is tried
    // too: at speed 0 even this must not attack.
    weapon->SemiTriggerAttack();
    Seconds(2);
    EXPECT_EQ(attacks, 0);
    EXPECT_FALSE(weapon->ValidToAttack());

    weapon->SpeedAttack(2);  // back to a real speed: the cycle resumes
    Seconds(1);
    EXPECT_GT(attacks, 0);
}

TEST_F(WeaponTest, RangeIsPlanarAndInclusive) {
    struct Case {
        float range;
        bool valid;
    };
    // The distance is about 5.83095. The last two ranges, 5.8310 and 5.830, lie just above and
    // just below it and pin the limit to a thousandth.
    for (Case c : {Case{6, true}, Case{5.5f, false}, Case{5.8310f, true}, Case{5.830f, false}}) {
        Weapon* weapon = MakeWeapon(WeaponMode::Semi);  // Semi: waits in Idle instead of firing
        weapon->rangeAttack = c.range;
        StartNow(weapon);
        ASSERT_EQ(weapon->weaponState.CurrentState(), WeaponState::Idle);
        weapon->AddTarget(TargetAt({5, 3}));  // sqrt(34), about 5.8310
        EXPECT_EQ(weapon->ValidToAttack(), c.valid) << c.range;
    }
}

TEST_F(WeaponTest, ABurstCycleLastsUsingPlusReloadTimeAndSwitchesItsDamageObjects) {
    Weapon* weapon = MakeWeapon();
    // A cycle is 0.5 + 1 = 1.5 s, so attacks come at 0, 1.5 and 3 s. The checks fall at about
    // 0.55, 1.55, 2.85 and 3.15 s.
    weapon->usingTime = 0.5f;
    weapon->reloadTime = 1;
    weapon->AddTarget(TargetAt({2, 0}));
    StartNow(weapon);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Using);
    EXPECT_TRUE(damage->enabled());
    Seconds(0.55f);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Reloading);
    EXPECT_FALSE(damage->enabled());
    Seconds(1);  // 1.55 s: the second attack came at 1.5 s
    EXPECT_EQ(attacks, 2);
    Seconds(1.3f);  // the third is due at 3 s
    EXPECT_EQ(attacks, 2);
    Seconds(0.3f);
    EXPECT_EQ(attacks, 3);
}

TEST_F(WeaponTest, WithNoUsingTimeTheDamageObjectsStayOnUntilTheNextStop) {
    Weapon* weapon = MakeWeapon();
    weapon->AddTarget(TargetAt({2, 0}));
    StartNow(weapon);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Reloading);
    // The damage object is switched off when Using ends. Here the weapon goes straight to
    // Reloading, so that moment never comes and the stop has to do it.
    EXPECT_TRUE(damage->enabled());
    weapon->StopWeaponRequest();
    EXPECT_FALSE(damage->enabled());
}

TEST_F(WeaponTest, AStopDuringUsingCancelsThePendingReload) {
    Weapon* weapon = MakeWeapon();
    weapon->usingTime = 0.5f;
    weapon->AddTarget(TargetAt({2, 0}));
    StartNow(weapon);
    ASSERT_EQ(weapon->weaponState.CurrentState(), WeaponState::Using);
    weapon->StopWeaponRequest();
    // Long enough for the end of Using at 0.5 s to have come. Had it still been pending, it would
    // have moved the stopped weapon on to Reloading.
    Seconds(2);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::None);
    EXPECT_FALSE(damage->enabled());
    EXPECT_EQ(attacks, 1);
}

TEST_F(WeaponTest, ASemiWeaponFiresOnlyWhenTriggeredAndThenStops) {
    Weapon* weapon = MakeWeapon(WeaponMode::Semi);
    weapon->usingTime = 0.2f;
    weapon->AddTarget(TargetAt({2, 0}));
    StartNow(weapon);
    Seconds(1);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Idle);
    // Takes the target away, so the shot below cannot be due to a valid target.
    weapon->RemoveTarget(weapon->Target());
    weapon->SemiTriggerAttack();  // no validity test: fires without a target
    EXPECT_EQ(attacks, 1);
    Seconds(0.3f);
    // After its 0.2 s of Using a Semi weapon goes to None and not to Reloading.
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::None);
}

TEST_F(WeaponTest, NoAttackWhileABossIsShownAndTheFirstRequestAfterFires) {
    BoolVariable showingBoss;
    auto* core = GameObject::Create("core")->AddComponent<GameCoreManager>();
    core->isShowingBoss = &showingBoss;
    Frames(1);  // the manager clears the flag when it starts
    showingBoss.SetValueRaw(true);
    Weapon* weapon = MakeWeapon();
    weapon->AddTarget(TargetAt({2, 0}));
    StartNow(weapon);
    Seconds(1);
    EXPECT_EQ(attacks, 0);
    // The weapon waits in Idle and keeps asking, which is why it can fire without a new start once
    // the flag falls.
    EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Idle);
    showingBoss.SetValueRaw(false);
    Seconds(0.12f);  // within one frequencyRequestAttack
    EXPECT_EQ(attacks, 1);
    // The flag is a local variable and the manager lives on after the test body, so its pointer is
    // cleared first.
    core->isShowingBoss = nullptr;
}

TEST_F(WeaponTest, InitSetsDamageObjectsAndRadarsAgainstTheOtherSide) {
    Weapon* weapon = MakeWeapon();
    // The radar, the hero's layer and the damage object all have to be in place before Init, which
    // works out the other side from the owner's layer and passes it on to both.
    auto* radar = weapon->gameObject().AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    GameObject* hero = GameObject::Create("hero");
    hero->SetLayer(LayerMask::NameToLayer("Player"));
    Character* owner = hero->AddComponent<Character>();
    weapon->Init(owner, nullptr);
    EXPECT_EQ(damage->DamageLayerMask(), LayerMask::GetMask({"Enemies"}));
    EXPECT_EQ(damage->gameObject().layer(), LayerMask::NameToLayer("Projectile"));
    EXPECT_EQ(damage->Owner(), owner);
    EXPECT_TRUE(damage->IsIgnored(hero));
    EXPECT_EQ(radar->maskTarget, LayerMask::GetMask({"Enemies"}));
    ASSERT_EQ(radar->ignoreObject.size(), 1u);
    EXPECT_EQ(radar->ignoreObject[0].Get(), hero);
    weapon->SetDamage(12.9);
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    EXPECT_EQ(damage->DamageCaused, 12);
}

TEST_F(WeaponTest, LockingATargetForcesItOnTheRadarAndStopsTheSearch) {
    Weapon* weapon = MakeWeapon();
    auto* radar = weapon->gameObject().AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    // Locking on null leaves the weapon unlocked.
    weapon->LockPositionTarget(nullptr);
    EXPECT_FALSE(weapon->LockTarget());
    GameObject* target = TargetAt({30, 0});
    weapon->LockPositionTarget(target);
    EXPECT_TRUE(weapon->LockTarget());
    EXPECT_FALSE(radar->autoFindTarget);
    EXPECT_EQ(weapon->Target(), target);
    Seconds(0.5f);  // far beyond the radius, but the search no longer runs
    EXPECT_EQ(radar->FirstTarget(), target);
}

}  // namespace
