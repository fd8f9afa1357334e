#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "engine/Transform.h"
#include "run/damage/IDamageBehavior.h"

using namespace GRV::Scripts::Core;
using Engine::Vector2;

namespace {

class BoomerangWeaponTest : public Testing::WeaponKindFixture {
protected:
    // A boomerang at a place with a target 3 units in front of it and a counting come-back feedback.
    BoomerangWeapon* Throwing(WeaponMode mode, float range, float speed, float reload, float y) {
        Character* hero = Actor("Hero", "Player", {0, y});
        auto* weapon = Make<BoomerangWeapon>("BoomerangWeaponExample", hero, {0, y});
        weapon->mode = mode;
        weapon->usingTime = 0;
        weapon->holdingTime = 0;
        weapon->SetRange(range);
        weapon->SpeedProjectile(speed);
        weapon->reloadTime = reload;
        weapon->checkDistanceTarget = false;  // a range of 0 still throws
        comeBack = std::make_shared<Testing::CountingFeedback>();
        weapon->OnComeBackFeedBack = comeBack;
        weapon->AddTarget(&Enemy({3, y + 0.01f})->gameObject());
        Frames(1);
        return weapon;
    }
    std::shared_ptr<Testing::CountingFeedback> comeBack;
};

// Without a using time a throw lasts the way out and back (2 x distance / speed), or the reload
// less 0.1 s when that is shorter, or when no speed would make the flight endless (0 / 0 included:
// the part then stays at its holder). A Semi weapon keeps the time; the way out takes half of it.
TEST_F(BoomerangWeaponTest, AThrowLastsTheFlightOrTheReloadLessATenth) {
    struct Case {
        float range, speed, reload, throwTime;
    };
    float y = 0;
    for (Case c :
         {Case{4, 8, 1.5f, 1.0f}, Case{4, 8, 0.8f, 0.7f}, Case{4, 0, 1.5f, 1.4f}, Case{0, 0, 1.5f, 1.4f}}) {
        BoomerangWeapon* semi = Throwing(WeaponMode::Semi, c.range, c.speed, c.reload, y);
        semi->SemiTriggerAttack();
        EXPECT_FLOAT_EQ(semi->usingTime, c.throwTime) << c.range << " " << c.speed << " " << c.reload;
        semi->StopWeaponRequest();

        BoomerangWeapon* burst = Throwing(WeaponMode::Burst, c.range, c.speed, c.reload, y + 5);
        const double thrown = Engine::Time::time();
        burst->StartWeaponRequest();
        Seconds(c.throwTime / 2 + 0.1f);
        ASSERT_EQ(comeBack->plays, 1) << c.range << " " << c.speed << " " << c.reload;
        EXPECT_NEAR(comeBack->time - thrown, c.throwTime / 2, 1.5 / 60) << c.range << " " << c.speed;
        // Where the way out ended: the range in front of the holder (a range of 0: at the holder).
        const Vector2 at = comeBack->position - burst->transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_NEAR(at.x, c.range, 0.01f) << c.range << " " << c.speed;
        EXPECT_NEAR(at.y, 0, 0.01f);
        burst->StopWeaponRequest();
        y += 10;
    }
}

// Holding 0.4 of a 1 s throw: out 0.3 s, held at the far point 0.4 s, back 0.3 s; the hit box
// stops hurting when the way out ends unless it hurts both ways.
TEST_F(BoomerangWeaponTest, OutHoldAndBackShareTheThrow) {
    for (bool twoSides : {false, true}) {
        const float y = twoSides ? 10.0f : 0.0f;
        BoomerangWeapon* weapon = Throwing(WeaponMode::Burst, 4, 8, 3, y);
        weapon->usingTime = 1;
        weapon->holdingTime = 0.4f;
        weapon->twoSideMode = twoSides;
        const double thrown = Engine::Time::time();
        weapon->StartWeaponRequest();
        IDamageBehavior* hitBox = weapon->CacheDamageAble().at(0);
        auto x = [&] { return weapon->Movement()->transform().localPosition().x; };
        Frames(1);                               // thrown
        weapon->RemoveTarget(weapon->Target());  // no target near: the held part does not wind up
        Frames(8);                               // 0.15 s
        EXPECT_NEAR(x(), 2, 0.15f);              // half-way out
        EXPECT_TRUE(hitBox->enabled());
        Seconds(0.2f);
        EXPECT_NEAR(comeBack->time - thrown, 0.3, 1.5 / 60);
        EXPECT_FLOAT_EQ(x(), 4);
        EXPECT_EQ(hitBox->enabled(), twoSides);
        Seconds(0.3f);  // 0.65 s: still held
        EXPECT_FLOAT_EQ(x(), 4);
        Seconds(0.2f);  // 0.85 s: half-way back
        EXPECT_NEAR(x(), 2, 0.3f);
        Seconds(0.2f);  // 1.05 s: home
        EXPECT_NEAR(x(), 0, 1e-4f);
        EXPECT_EQ(weapon->weaponState.CurrentState(), WeaponState::Reloading);
        weapon->StopWeaponRequest();
    }
}

// A free-space throw flies in world space on unscaled time: it keeps going while the run is frozen
// and comes home under its weapon.
TEST_F(BoomerangWeaponTest, AFreeSpaceThrowFliesWhileTheRunIsFrozen) {
    BoomerangWeapon* weapon = Throwing(WeaponMode::Burst, 4, 8, 1.5f, 0);
    weapon->freeSpace = true;
    Engine::GameObject* holder = &weapon->gameObject();
    weapon->StartWeaponRequest();
    Frames(1);
    ASSERT_TRUE(weapon->IsAttacking());
    EXPECT_EQ(weapon->Movement()->transform().parent(), nullptr);  // detached
    Engine::Time::SetTimeScale(0);
    Seconds(0.5f);
    ASSERT_EQ(comeBack->plays, 1);
    Seconds(0.6f);
    ASSERT_NE(weapon->Movement()->transform().parent(), nullptr);
    EXPECT_EQ(&weapon->Movement()->transform().parent()->gameObject(), holder);
    EXPECT_NEAR(weapon->Movement()->transform().localPosition().Magnitude(), 0, 1e-4f);
    Engine::Time::SetTimeScale(1);

    // A weapon destroyed while its part is out takes the part with it.
    BoomerangWeapon* lost = Throwing(WeaponMode::Burst, 4, 8, 1.5f, 10);
    lost->freeSpace = true;
    lost->StartWeaponRequest();
    Frames(5);
    Engine::Ref<Engine::GameObject> part = lost->Movement();
    ASSERT_EQ(part->transform().parent(), nullptr);
    Engine::GameObject::Destroy(&lost->gameObject());
    Frames(1);
    EXPECT_FALSE(part);
}

}  // namespace
