#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "combat/weapons/WeaponOwnerAnimation.h"
#include "run/actors/IAnimator.h"

using namespace GRV::Scripts::Core;
using Mode = AnimationBehavior::WeaponEventMode;

namespace {

// Counts the triggers set and keeps the last bool and float of each name.
class RecordingAnimator : public IAnimator {
public:
    std::map<std::string, int> triggers;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;

    bool HasParameter(const std::string&) const override { return true; }
    void SetTrigger(const std::string& name) override { ++triggers[name]; }
    void SetFloat(const std::string& name, float value) override { floats[name] = value; }
    void SetBool(const std::string& name, bool value) override { bools[name] = value; }
    float GetFloat(const std::string&) const override { return 0; }
    int GetInteger(const std::string&) const override { return 0; }
    void SetInteger(const std::string&, int) override {}
    bool GetBool(const std::string&) const override { return false; }
    void SetTrigger(int) override { throw std::logic_error("no hashes"); }
    void SetFloat(int, float) override { throw std::logic_error("no hashes"); }
    void SetBool(int, bool) override { throw std::logic_error("no hashes"); }
    float GetFloat(int) const override { return 0; }
    bool GetBool(int) const override { return false; }
};

template <class T>
AnimationBehavior On(Mode mode, std::string name) {
    auto behaviour = std::make_shared<T>();
    behaviour->nameParameter = std::move(name);
    if constexpr (!std::is_same_v<T, AnimationTrigger>) behaviour->value = 1;
    return {mode, behaviour};
}

class WeaponOwnerAnimationTest : public Testing::WeaponKindFixture {};

// A swing of 0.3 s and a reload of 0.5 s against an enemy in reach: each attack, reload start and
// hit plays once, and the stop plays when the weapon is stopped, not while it idles.
TEST_F(WeaponOwnerAnimationTest, EachWeaponEventPlaysItsBehavioursOnTheOwnersAnimator) {
    Character* hero = Actor("Hero", "Player");
    auto animator = std::make_shared<RecordingAnimator>();
    hero->_animatorModel = animator;
    Character* enemy = Enemy({1.2f, 0});
    auto* weapon = Make<MeleeWeapon>("MeleeWeaponExample", hero);
    weapon->SetKnockBackPower(0);
    weapon->reloadTime = 0.5f;
    weapon->gameObject().SetActive(false);
    auto* animation = weapon->gameObject().AddComponent<WeaponOwnerAnimation>();
    animation->animationBehaviors = {
        On<AnimationTrigger>(Mode::OnAttack, "Attack"), On<AnimationTrigger>(Mode::OnStartReload, "Reload"),
        On<AnimationFloat>(Mode::OnStartReload, "ReloadSpeed"), On<AnimationTrigger>(Mode::OnImpact, "Hit"),
        On<AnimationBool>(Mode::OnStop, "Stopped")};
    weapon->gameObject().SetActive(true);
    EXPECT_EQ(animation->ReloadBehavior.size(), 2u);

    weapon->AddTarget(&enemy->gameObject());
    weapon->StartWeaponRequest();
    Seconds(1.7f);  // attacks at 0, 0.8 and 1.6 s; reloads start at 0, 0.3, 1.1 s
    EXPECT_EQ(animator->triggers["Attack"], 3);
    EXPECT_EQ(animator->triggers["Reload"], 3);
    EXPECT_FLOAT_EQ(animator->floats["ReloadSpeed"], 1);
    EXPECT_EQ(animator->triggers["Hit"], 3);
    EXPECT_FALSE(animator->bools.contains("Stopped"));

    weapon->RemoveTarget(&enemy->gameObject());
    Seconds(1);  // the last swing reloads (a fourth reload start), then it idles without a target
    EXPECT_EQ(animator->triggers["Reload"], 4);
    EXPECT_FALSE(animator->bools.contains("Stopped"));
    weapon->StopWeaponRequest();
    EXPECT_TRUE(animator->bools["Stopped"]);

    animation->SetEnabled(false);  // no longer listening
    weapon->StartWeaponRequest();
    Frames(2);
    EXPECT_EQ(animator->triggers["Reload"], 4);
}

// A projectile weapon's bullets that end on an enemy play the projectile-death behaviours, once per
// bullet, until the listener is switched off.
TEST_F(WeaponOwnerAnimationTest, AProjectileThatEndsPlaysTheProjectileDeathBehaviours) {
    Character* hero = Actor("Hero", "Player", {0, -20});
    auto animator = std::make_shared<RecordingAnimator>();
    hero->_animatorModel = animator;
    Enemy({3, 0});
    auto* weapon = Make<ProjectileWeapon>("TestPistol", hero);  // registered by ProjectileWeaponTest
    weapon->gameObject().SetActive(false);
    auto* animation = weapon->gameObject().AddComponent<WeaponOwnerAnimation>();
    animation->animationBehaviors = {On<AnimationTrigger>(Mode::OnProjectileDeath, "BulletGone")};
    weapon->gameObject().SetActive(true);
    int ended = 0;
    weapon->OnDeSpawnProjectileEvent.AddListener([&ended](Engine::GameObject*) { ++ended; });

    weapon->SemiTriggerAttack();
    Seconds(1);  // three bullets a shot, each spent on the enemy
    ASSERT_GT(ended, 0);
    EXPECT_EQ(animator->triggers["BulletGone"], ended);

    const int played = ended;
    animation->SetEnabled(false);
    weapon->SemiTriggerAttack();
    Seconds(1);
    EXPECT_GT(ended, played);
    EXPECT_EQ(animator->triggers["BulletGone"], played) << "no longer listening";
}

}  // namespace
