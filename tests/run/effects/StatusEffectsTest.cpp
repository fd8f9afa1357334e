/*
 * Casts status effects on actors and checks what they do to speed, health, condition states, tints
 * and visuals while they last, and that these are undone when they end. Definition wraps a
 * prototype controller in an EffectItem, Cast passes both to the caster's CastEffect, and Frames
 * or Seconds move the timers on. An effect that lasts is cloned for the affected actor and listed
 * in its effectControllers, so the tests look there and not at the prototype. An effect with a
 * duration of 0 is applied through the prototype itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/weapons/Weapon.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/stats/controllers/BaseStatController.h"
#include "engine/Asset.h"
#include "engine/Pool.h"
#include "engine/animation/Animator.h"
#include "run/actors/AnimatorMachine.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/DamageFixture.h"
#include "run/effects/EffectInstance.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"

using namespace GRV::Scripts::Core;

namespace {

// Records the animator bools an actor sets.
class BoolRecorder : public AnimatorMachine {
public:
    // Only the last value of each name is kept, which is enough to see a bool go on and off again.
    void SetBool(const std::string& name, bool value) override { bools[name] = value; }
    std::map<std::string, bool> bools;
};

class StatusEffectsTest : public Testing::DamageFixture {
protected:
    // A definition made in code around a prototype, tinted and with a visual.
    EffectItem& Definition(std::shared_ptr<IBaseEffectController> prototype, float duration,
                           const std::string& model = "EffectFreeze") {
        auto item = std::make_unique<EffectItem>();
        // Numbered by position (Test0, Test1 and so on), so two definitions of one test do not
        // share an ID.
        item->ID = "Test" + std::to_string(items.size());
        item->isFillColor = true;
        item->colorFill.color = {0.2f, 0.4f, 1, 0.6f};
        item->Models = {DictionaryGameObject("Default", model)};
        // The duration goes in before the prototype is moved into the item, after which this
        // pointer is empty.
        prototype->SetBaseDuration(duration);
        item->effectController = std::move(prototype);
        items.push_back(std::move(item));
        // The reference stays good when later definitions make the vector grow, because the vector
        // holds pointers and the items themselves do not move.
        return *items.back();
    }
    // Cast by caster (its weapon, when given) on affected at level 1.
    static void Cast(Character* caster, Character* affected, const EffectItem& item,
                     Weapon* weapon = nullptr) {
        caster->CastEffect(affected, EffectInstance{&item, item.effectController}, weapon, 1);
    }
    Weapon* WeaponOf(Character* owner) {
        Weapon* weapon = Engine::GameObject::Create("Weapon")->AddComponent<Weapon>();
        weapon->SetOwner(owner);
        return weapon;
    }
    static CharacterMovement* MovementOf(Character* actor) {
        return actor->GetComponent<CharacterMovement>();
    }
    // An actor holds one entry per running effect, so a state can be listed several times; the
    // count shows how many effects still hold it.
    static int Count(const Character* actor, CharacterConditionStates state) {
        return int(std::count(actor->conditionStates.begin(), actor->conditionStates.end(), state));
    }

    // Owns the definitions for the whole test: an EffectInstance is given the plain address of its
    // item, so an item must outlive the effects cast from it.
    std::vector<std::unique_ptr<EffectItem>> items;
};

TEST_F(StatusEffectsTest, ASlowMultipliesSpeedWithinATenthAndOneAndSlowsStackAsAProduct) {
    struct Case {
        float share;
        float multiplier;
    };
    // The multiplier is 1 minus the share, held between 0.1 and 1. A share of 0.95 gives 0.05 and
    // is raised to 0.1, -0.5 gives 1.5 and is cut to 1, 0.4 gives 0.6, and 1.5 gives -0.5 and is
    // raised to 0.1.
    for (Case c : {Case{0.95f, 0.1f}, Case{-0.5f, 1}, Case{0.4f, 0.6f}, Case{1.5f, 0.1f}}) {
        SCOPED_TRACE(c.share);
        Character* caster = Actor("hero", "Player");
        Character* enemy = Actor("enemy", "Enemies");
        auto slow = std::make_shared<SlowEffect>();
        slow->downSpeedPercent = c.share;
        Cast(caster, enemy, Definition(slow, 1));
        ASSERT_EQ(MovementOf(enemy)->MultipleSpeeds().size(), 1u);
        EXPECT_NEAR(MovementOf(enemy)->MultipleSpeeds()[0], c.multiplier, 1e-6);
        EXPECT_EQ(Count(enemy, CharacterConditionStates::Slow), 1);
        Engine::GameObject::Destroy(&caster->gameObject());
        Engine::GameObject::Destroy(&enemy->gameObject());
    }

    Character* caster = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies");
    // Left at its default share, which the product below expects to be 0.5.
    auto half = std::make_shared<SlowEffect>();
    auto quarter = std::make_shared<SlowEffect>();
    quarter->downSpeedPercent = 0.25f;
    Cast(caster, enemy, Definition(half, 1));
    Cast(caster, enemy, Definition(quarter, 2));
    // The multipliers are multiplied, 0.5 * 0.75 = 0.375; adding up the shares would leave 0.25.
    EXPECT_NEAR(MovementOf(enemy)->CacheMultipleSpeed(), 0.5f * 0.75f, 1e-6);
    EXPECT_EQ(Count(enemy, CharacterConditionStates::Slow), 2);
    Seconds(1.5f);  // the half slow is over, the quarter one runs on
    EXPECT_NEAR(MovementOf(enemy)->CacheMultipleSpeed(), 0.75f, 1e-6);
    EXPECT_EQ(Count(enemy, CharacterConditionStates::Slow), 1);
    // 2.5 s after the casts the 2 s slow is over too, and nothing of either is left behind.
    Seconds(1);
    EXPECT_TRUE(MovementOf(enemy)->MultipleSpeeds().empty());
    EXPECT_EQ(Count(enemy, CharacterConditionStates::Slow), 0);
}

TEST_F(StatusEffectsTest, OnePrototypeOnTwoActorsKeepsSeparateTimersTintsAndVisuals) {
    Character* caster = Actor("hero", "Player");
    Character* first = Actor("first", "Enemies", {3, 0});
    Character* second = Actor("second", "Enemies", {-3, 0});
    EffectItem& freeze = Definition(std::make_shared<FreezeEffect>(), 1);
    Cast(caster, first, freeze);
    Seconds(0.5f);
    Cast(caster, second, freeze);
    ASSERT_EQ(first->effectControllers.size(), 1u);
    ASSERT_EQ(second->effectControllers.size(), 1u);
    // Both actors have a clone of their own, and neither is the prototype, so one timer running
    // out cannot end the other's freeze.
    EXPECT_NE(first->effectControllers[0], second->effectControllers[0]);
    EXPECT_NE(first->effectControllers[0], freeze.effectController);

    // Fetched while the freeze runs, since the controller leaves the list when it ends. The visual
    // can still be looked at afterwards, because it goes back to its pool switched off and is not
    // destroyed.
    auto* visual = static_cast<BaseEffectControllerCore&>(*first->effectControllers[0]).CacheEffect();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->parent(), &first->gameObject());
    // 0.6 is the alpha of the tint that Definition sets.
    EXPECT_NEAR(first->FillPhase(), 0.6f, 1e-6);
    EXPECT_TRUE(first->HasConditionState(CharacterConditionStates::Frozen));

    Seconds(0.6f);  // the first freeze is over, the second has 0.4 s left
    EXPECT_TRUE(first->effectControllers.empty());
    EXPECT_FALSE(first->HasConditionState(CharacterConditionStates::Frozen));
    // Without a tint the phase rests at 0.01, not at 0.
    EXPECT_NEAR(first->FillPhase(), 0.01f, 1e-6);
    EXPECT_FALSE(visual->activeSelf());
    // The one visual still out belongs to the second actor.
    EXPECT_EQ(Engine::Pool::Find("Effect")->SpawnedCount(*Engine::Template::Find("EffectFreeze")), 1);
    ASSERT_EQ(second->effectControllers.size(), 1u);
    EXPECT_TRUE(second->HasConditionState(CharacterConditionStates::Frozen));
    Seconds(0.5f);
    EXPECT_TRUE(second->effectControllers.empty());
    EXPECT_EQ(Engine::Pool::Find("Effect")->SpawnedCount(*Engine::Template::Find("EffectFreeze")), 0);
}

TEST_F(StatusEffectsTest, TheBossShrugsOffStunFreezeFearAndInstantDeathButNotSlowOrBurn) {
    ASSERT_NE(Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister"), nullptr);
    Engine::GameObject::Create("Core")->AddComponent<GameCoreManager>();
    Character* caster = Actor("hero", "Player");
    Character* boss = Actor("boss", "Enemies");
    ASSERT_NE(GameCoreManager::Instance(), nullptr);
    // This call is what makes the actor the boss; it was built like any other enemy.
    GameCoreManager::Instance()->SetBoss(boss);
    Cast(caster, boss, Definition(std::make_shared<StunEffect>(), 2));
    Cast(caster, boss, Definition(std::make_shared<FreezeEffect>(), 2));
    Cast(caster, boss, Definition(std::make_shared<FearEffect>(), 2));
    Cast(caster, boss, Definition(std::make_shared<InstantDeathEffect>(), 0));
    // No entry of any kind is left, not even the Slow that a fear brings along.
    EXPECT_TRUE(boss->conditionStates.empty());
    EXPECT_FALSE(MovementOf(boss)->InvertMove);
    EXPECT_EQ(HealthOf(boss)->CurrentHealth(), 100);

    Cast(caster, boss, Definition(std::make_shared<SlowEffect>(), 2));
    Cast(caster, boss, Definition(std::make_shared<BurnHealthEffect>(), 2));
    Frames(1);
    EXPECT_EQ(Count(boss, CharacterConditionStates::Slow), 1);
    // The burn's first tick comes in its first update and takes the default 1 from 100.
    EXPECT_EQ(HealthOf(boss)->CurrentHealth(), 99);

    // Anyone else is stunned, frightened and killed.
    Character* enemy = Actor("enemy", "Enemies");
    Cast(caster, enemy, Definition(std::make_shared<StunEffect>(), 2));
    Cast(caster, enemy, Definition(std::make_shared<FearEffect>(), 2));
    EXPECT_TRUE(enemy->HasConditionState(CharacterConditionStates::Stun));
    EXPECT_TRUE(MovementOf(enemy)->InvertMove);
    // Keeps the killed enemy, so that its health can be read after the cast.
    HealthOf(enemy)->DestroyOnDeath = false;
    Cast(caster, enemy, Definition(std::make_shared<InstantDeathEffect>(), 0));
    EXPECT_TRUE(HealthOf(enemy)->IsDead());
}

TEST_F(StatusEffectsTest, TheFirstFearToEndClearsInvertMove) {
    Character* caster = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies");
    Cast(caster, enemy, Definition(std::make_shared<FearEffect>(), 1));
    Cast(caster, enemy, Definition(std::make_shared<FearEffect>(), 3));
    EXPECT_TRUE(MovementOf(enemy)->InvertMove);
    // Each fear also adds a Slow entry of its own, which makes it possible to count the fears.
    EXPECT_EQ(Count(enemy, CharacterConditionStates::Slow), 2);
    // The 1 s fear has ended and the 3 s one has 1.5 s left. InvertMove is a single flag and not a
    // count, so the first end clears it, while the Slow entry of the longer fear remains.
    Seconds(1.5f);
    EXPECT_FALSE(MovementOf(enemy)->InvertMove);
    EXPECT_EQ(Count(enemy, CharacterConditionStates::Slow), 1);
}

TEST_F(StatusEffectsTest, ABurnTicksInItsFirstUpdateAndARecastKeepsItsInterval) {
    Character* caster = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies");
    Weapon* weapon = WeaponOf(caster);
    auto prototype = std::make_shared<BurnHealthEffect>();
    prototype->damageBurn = 4;
    EffectItem& burn = Definition(prototype, 3);
    Cast(caster, enemy, burn, weapon);
    // The cast alone takes no health; the first 4 go in the next update.
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 100);
    Frames(1);
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 96);
    EXPECT_EQ(HealthOf(enemy)->OverrideColor.g, 1);  // the burn colour was reset
    Frames(30);                                      // half an interval: no further tick
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 96);

    Cast(caster, enemy, burn, weapon);  // the re-cast restarts the duration, not the interval
    ASSERT_EQ(enemy->effectControllers.size(), 1u);
    // With the 30 frames before the re-cast this makes 61 since the first tick, just over one
    // interval of 60, so the second tick lands: 96 - 4 = 92. An interval restarted by the re-cast
    // would not be over yet.
    Frames(31);
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 92);
    // 3 s from the re-cast: further ticks at 1.5 and 2.5 s, then it is over.
    Seconds(2.6f);
    // The two further ticks take 8 from 92. A duration counted from the first cast would have
    // ended the burn before the later one.
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 84);
    EXPECT_TRUE(enemy->effectControllers.empty());
}

TEST_F(StatusEffectsTest, ABurnThatKillsItsActorEndsWithIt) {
    Character* caster = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies");
    Frames(1);  // health starts at its initial value
    HealthOf(enemy)->SetCurrentHealth(3);
    HealthOf(enemy)->DestroyOnDeath = false;
    auto prototype = std::make_shared<BurnHealthEffect>();
    prototype->damageBurn = 5;
    Cast(caster, enemy, Definition(prototype, 3, "EffectBurn"));
    // The first tick takes 5 from a health of 3 and kills. The burn ends there, although it had 3
    // s to run, and its visual goes back to the pool.
    Frames(2);
    EXPECT_TRUE(HealthOf(enemy)->IsDead());
    EXPECT_TRUE(enemy->effectControllers.empty());
    EXPECT_EQ(Engine::Pool::Find("Effect")->SpawnedCount(*Engine::Template::Find("EffectBurn")), 0);
}

TEST_F(StatusEffectsTest, InstantDeathSparesAnImmortalActorButStillBursts) {
    Character* caster = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies");
    // The authored asset is used here instead of a definition made in code, so the burst counted
    // below is the one it brings.
    auto* death = static_cast<EffectItem*>(Engine::Assets::LoadAny("Effect_InstantDeath"));
    ASSERT_NE(death, nullptr);
    HealthOf(enemy)->SetImmortal(true);
    HealthOf(enemy)->DestroyOnDeath = false;
    Cast(caster, enemy, *death);
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 100);
    // An effect of no duration leaves no controller on the actor, whether or not it killed.
    EXPECT_TRUE(enemy->effectControllers.empty());
    const Engine::Template* impact = Engine::Template::Find("EffectDeathImpact");
    ASSERT_NE(Engine::Pool::Find("VFX"), nullptr);
    EXPECT_EQ(Engine::Pool::Find("VFX")->SpawnedCount(*impact), 1);

    HealthOf(enemy)->SetImmortal(false);
    Cast(caster, enemy, *death);
    EXPECT_TRUE(HealthOf(enemy)->IsDead());
    Seconds(1);
    // After a second the bursts of both casts have returned to the pool.
    EXPECT_EQ(Engine::Pool::Find("VFX")->SpawnedCount(*impact), 0);
}

TEST_F(StatusEffectsTest, LifeStealHealsTheWeaponsOwner) {
    Character* caster = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies");
    // No frame runs in this test, so the first-frame reset to the initial health does not
    // overwrite the 50.
    HealthOf(caster)->SetCurrentHealth(50);
    auto steal = std::make_shared<StealHealthEffect>();
    steal->healthValue = 7;
    EffectItem& item = Definition(steal, 0, "");
    Cast(caster, enemy, item, WeaponOf(caster));
    // The owner gains 7, from 50 to 57, and the enemy loses nothing: the heal is not taken out of
    // its health.
    EXPECT_EQ(HealthOf(caster)->CurrentHealth(), 57);
    EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 100);
    Cast(caster, enemy, item);  // no weapon, no owner to heal
    EXPECT_EQ(HealthOf(caster)->CurrentHealth(), 57);
}

TEST_F(StatusEffectsTest, AnInstantEffectThatLastsIsClonedPerActorAndAZeroOneStaysShared) {
    Character* caster = Actor("hero", "Player");
    Character* first = Actor("first", "Enemies", {3, 0});
    Character* second = Actor("second", "Enemies", {-3, 0});
    Weapon* weapon = WeaponOf(caster);
    Frames(1);  // health starts at its initial value
    HealthOf(caster)->SetCurrentHealth(50);
    auto steal = std::make_shared<StealHealthEffect>();
    steal->healthValue = 2;
    EffectItem& lasting = Definition(steal, 1);
    Cast(caster, first, lasting, weapon);
    Seconds(0.5f);
    Cast(caster, second, lasting, weapon);
    // The heal comes once with each cast and not over time: 50 + 2 + 2 = 54, even though the first
    // clone has already run for half a second.
    EXPECT_EQ(HealthOf(caster)->CurrentHealth(), 54);  // the clone keeps the heal
    ASSERT_EQ(first->effectControllers.size(), 1u);
    ASSERT_EQ(second->effectControllers.size(), 1u);
    EXPECT_NE(first->effectControllers[0], steal);
    EXPECT_NE(first->effectControllers[0], second->effectControllers[0]);
    // Each clone remembers its own actor; a shared controller would point at the second one by
    // now.
    EXPECT_EQ(first->effectControllers[0]->AffectedCharacter(), first);
    // The first clone is at 1.1 s of its 1 s, the second only at 0.6 s, so just the first has
    // ended.
    Seconds(0.6f);
    EXPECT_TRUE(first->effectControllers.empty());
    EXPECT_EQ(second->effectControllers.size(), 1u);
    EXPECT_NEAR(first->FillPhase(), 0.01f, 1e-6);  // its own tint is gone
    EXPECT_NEAR(second->FillPhase(), 0.6f, 1e-6);

    auto shared = std::make_shared<InstantDeathEffect>();
    EffectItem& instant = Definition(shared, 0, "");
    // Keeps the actor alive through the instant death below.
    HealthOf(first)->SetImmortal(true);
    Cast(caster, first, instant);
    EXPECT_EQ(shared->AffectedCharacter(), first);  // the prototype itself was applied
}

TEST_F(StatusEffectsTest, TheShieldAddsItsContributorAndTogglesShield) {
    Character* caster = Actor("hero", "Player");
    auto recorder = std::make_shared<BoolRecorder>();
    caster->_animatorModel = recorder;
    auto shield = std::make_shared<ShieldPigEffect>();
    shield->booster = std::make_shared<BoosterStat>();
    shield->booster->stat.StatID = "Armor";
    shield->booster->stat.baseUnit = 5;
    // Taken first, so that only the entry added by the shield is measured.
    const size_t before = caster->statsInstance.size();
    Cast(caster, caster, Definition(shield, 1, "EffectShield"));
    ASSERT_EQ(caster->statsInstance.size(), before + 1);
    // The actor gets a contributor of its own, not the prototype's booster, but with the same
    // stat.
    EXPECT_NE(caster->statsInstance.back(), shield->booster);
    EXPECT_EQ(caster->statsInstance.back()->StatID(), "Armor");
    EXPECT_TRUE(recorder->bools["Shield"]);
    Seconds(1.2f);
    EXPECT_EQ(caster->statsInstance.size(), before);
    // Reading a missing name from the map also gives false, so this check has meaning only after
    // the true seen above.
    EXPECT_FALSE(recorder->bools["Shield"]);
}

TEST_F(StatusEffectsTest, TheAuthoredDefinitionsLoadWithTheirControllersAndVisuals) {
    // Drops the issues of earlier loads, so that those listed at the end arose here.
    Engine::DataIssues::Clear();
    for (const char* name :
         {"Stun", "Freeze", "Fear", "Slow", "Burn", "InstantDeath", "StealHealth", "ShieldPig"}) {
        SCOPED_TRACE(name);
        // The cast gives null for an asset of another type, so the check below covers both a
        // missing and a wrong asset.
        auto* item = dynamic_cast<EffectItem*>(Engine::Assets::LoadAny(std::string("Effect_") + name));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->effectController, nullptr);
        const bool instant = !item->effectController->HaveToClone();
        // An authored effect is shared exactly when its duration is 0; a lasting one is cloned and
        // also needs a visual and a tint.
        EXPECT_EQ(instant, item->effectController->BaseDuration() == 0);
        if (!instant) {
            EXPECT_NE(item->Model(), nullptr);
            EXPECT_TRUE(item->isFillColor);
        }
    }
    // Does not stop at the first issue, so one run names them all.
    for (const Engine::DataIssue& issue : Engine::DataIssues::All()) ADD_FAILURE() << issue.ToString();
}

}  // namespace
