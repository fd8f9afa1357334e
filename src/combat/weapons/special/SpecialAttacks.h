#pragma once
// Special attacks: boomerang weapons whose item carries one of these use-item controllers, which
// counts the weapon's attacks (Weapon::OnAttackEvent, raised before the attack takes its shape) and
// changes every countActive-th one: with a count of 3 the 3rd, 6th, 9th ... attacks are special.
//
//   ScytheOfDeath   a longer swing with the hit box swelling to factorScale times its size and
//                   back, and damage that grows with every kill of the scythe (the stacks last one
//                   day: they are gone at the day's EndGame);
//   SkillGayNhuY    the same swell, with the weapon's damage times DamageFactor;
//   SkillSwordLaser the weapon's custom attack (its tweenAnimManual) with DamageFactor damage;
//   SkillThunder    a flight to the target, a hold there, and a thunder fired by the weapon's
//                   SubWeaponSpawner timeExecuteThunder seconds after the attack starts.
//
// The scythe, the staff and the thunder also switch the other use-item controllers bound to the same
// weapon (its siblings, a CastEffectOnImpact say) on for the special attack and off for the
// ordinary ones; the siblings are taken once, at the first attack, and keep the IsActive that Init
// gave them until then. The thunder switches only its CastEffectOnImpact siblings.
//
// A weapon's "Skill" feedback is the feedback player of its first descendant whose name contains
// "Skill"; a weapon without one plays none, and the thunder then has no tween to drive either.
// Swells and the thunder's delay run on scaled time, on the tween engine; an ordinary attack during
// a swell leaves it running, a new special attack restarts it from the hit box's own size.
//
// Ending a controller (its weapon unequipped) unhooks it, ends a swell or a pending thunder, and puts
// the hit box's size and the weapon's using time back, so a pooled weapon comes back as it was built.

#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/BaseUseItemController.h"
#include "combat/boosters/DamageAreas.h"
#include "data/stats/IMathUpLevel.h"
#include "engine/CallbackList.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "run/damage/DeathEvents.h"

namespace Engine {
class FeedbackPlayer;
class TweenPlayer;
}  // namespace Engine

namespace GRV::Scripts::Core {

class BoomerangWeapon;
class BoosterWeaponStat;

// What the four have in common: the weapon, the attack count and its hook, the siblings and the
// hit box's swell.
class SpecialAttackSupport {
public:
    SpecialAttackSupport() = default;
    SpecialAttackSupport(const SpecialAttackSupport&) = delete;
    SpecialAttackSupport& operator=(const SpecialAttackSupport&) = delete;
    ~SpecialAttackSupport() { Unhook(); }

    Engine::Ref<BoomerangWeapon> weapon;
    int index = 0;

    // The boomerang weapon on the controller's instance object (none on any other object).
    void Take(const IBaseUseItemController& controller);
    // onAttack at every attack of the weapon until Unhook (also when this goes).
    void Hook(std::function<void()> onAttack);
    void Unhook();
    // Counts one attack; true when it is the count-th since the last special one (index back to 0).
    bool Count(int count);

    // Takes, once, the controllers of the owner bound to the same object (self included) that pass.
    void TakeSiblings(const IBaseUseItemController& self, bool (*passes)(const IBaseUseItemController&));
    // IsActive on every sibling but self.
    void SwitchSiblings(const IBaseUseItemController& self, bool active);

    // The feedback player of the weapon's first descendant whose name contains "Skill", or none.
    Engine::FeedbackPlayer* SkillFeedback();

    // The hit box's object and its size when the controller started.
    void TakeHitBoxScale();
    // The hit box from its own size to factor times it over half of seconds and back over the other
    // half; then onDone. A swell already running is ended first.
    void Swell(float factor, float seconds, std::function<void()> onDone);
    // Ends a running swell, puts the hit box's size back and, when one was running, the weapon's
    // using time to 0.
    void EndSwell();

private:
    Engine::CallbackList<>::Id attackId = 0;
    Engine::Ref<Engine::GameObject> hitBoxObject;
    Engine::Vector2 cacheScale = Engine::Vector2::one();
    bool siblingsTaken = false;
    std::vector<std::weak_ptr<IBaseUseItemController>> siblings;
    Engine::TweenHandle swell;
};

// Every countActive-th attack swings for usingTime with the hit box swelling to factorScale, and
// switches the siblings on. Each kill by this weapon spawns prefabStealDamage (pool "VFX") on the
// dead actor and adds DamageBoosterOnKill to the weapon's damage, until the day's EndGame; a
// scythe without a kill visual gains nothing.
class ScytheOfDeath : public BaseUseItemController<ScytheOfDeath>,
                      public Engine::EventListener<CharacterDeathEvent> {
    ENGINE_SERIALIZABLE(ScytheOfDeath)
public:
    ~ScytheOfDeath() override;

    PrefabRef prefabStealDamage;
    float damageBoosterOnKill = 5;
    std::shared_ptr<IMathUpLevel> levelUpBoosterDamage;  // none: damageBoosterOnKill at every level
    float factorScale = 5;
    int countActive = 5;
    float usingTime = 1;

    // Run-time state.
    std::shared_ptr<BoosterWeaponStat> cacheBoosterOnKill;
    int killCount = 0;

    float DamageBoosterOnKill() const;
    BoomerangWeapon* Weapon() const { return support.weapon.Get(); }
    int Index() const { return support.index; }

    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;
    void OnStart() override;
    void OnDestroy() override;
    // The kill booster's value: DamageBoosterOnKill for every kill so far.
    void RefreshData() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const CharacterDeathEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("prefabStealDamage", prefabStealDamage);
        v("damageBoosterOnKill", damageBoosterOnKill);
        v("levelUpBoosterDamage", levelUpBoosterDamage);
        v("factorScale", factorScale);
        v("countActive", countActive);
        v("usingTime", usingTime);
    }

private:
    void OnAttack();
    void DropStateListener();

    SpecialAttackSupport support;
    uint32_t stateListener = 0;
    bool listening = false;
};

// Every countActive-th attack runs the weapon's custom attack for usingTime with DamageFactor times
// the damage; the others are ordinary attacks at the weapon's own damage.
class SkillSwordLaser : public BaseUseItemController<SkillSwordLaser> {
    ENGINE_SERIALIZABLE(SkillSwordLaser)
public:
    float damageFactor = 5;
    std::shared_ptr<IMathUpLevel> levelUpDamageFactor;
    float usingTime = 1;
    int countActive = 3;
    std::shared_ptr<IMathUpLevel> levelUpCountActive;

    float DamageFactor() const;
    int CountActive() const;
    BoomerangWeapon* Weapon() const { return support.weapon.Get(); }

    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("damageFactor", damageFactor);
        v("levelUpDamageFactor", levelUpDamageFactor);
        v("usingTime", usingTime);
        v("countActive", countActive);
        v("levelUpCountActive", levelUpCountActive);
    }

private:
    void OnAttack();
    SpecialAttackSupport support;
};

// Every countActive-th attack swings for usingTime with DamageFactor times the damage and the hit
// box swelling to factorScale, and switches the siblings on; the others hit at the weapon's own
// damage with the siblings off.
class SkillGayNhuY : public BaseUseItemController<SkillGayNhuY> {
    ENGINE_SERIALIZABLE(SkillGayNhuY)
public:
    float factorScale = 5;
    float damageFactor = 5;
    std::shared_ptr<IMathUpLevel> levelUpDamageFactor;
    float usingTime = 1;
    int countActive = 3;

    float DamageFactor() const;
    BoomerangWeapon* Weapon() const { return support.weapon.Get(); }

    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("factorScale", factorScale);
        v("damageFactor", damageFactor);
        v("levelUpDamageFactor", levelUpDamageFactor);
        v("usingTime", usingTime);
        v("countActive", countActive);
    }

private:
    void OnAttack();
    SpecialAttackSupport support;
};

// Every 5th attack (a clone always counts to 5) flies to the target, holds there for holdingTime
// between two flights of movingTime, plays the "Skill" feedback and its tween, switches the
// weapon's CastEffectOnImpact siblings on and, timeExecuteThunder seconds later, fires the weapon's
// SubWeaponSpawner: the thunder. Ordinary attacks throw to the range with the siblings off.
class SkillThunder : public BaseUseItemController<SkillThunder> {
    ENGINE_SERIALIZABLE(SkillThunder)
public:
    float factorScale = 5;  // read from data and copied, not used
    float countActive = 5;
    float movingTime = 0.33f;
    float holdingTime = 0.66f;
    float timeExecuteThunder = 1.35f;

    BoomerangWeapon* Weapon() const { return support.weapon.Get(); }
    Engine::TweenPlayer* TweenSkill() const { return tweenSkill.Get(); }

    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;
    void OnStart() override;
    void OnDestroy() override;
    // Copies all but countActive.
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("factorScale", factorScale);
        v("countActive", countActive);
        v("movingTime", movingTime);
        v("holdingTime", holdingTime);
        v("timeExecuteThunder", timeExecuteThunder);
    }

private:
    void OnAttack();
    SpecialAttackSupport support;
    Engine::Ref<Engine::TweenPlayer> tweenSkill;
    Engine::Ref<Engine::FeedbackPlayer> skillFeedBack;
    Engine::TweenHandle thunder;
    bool special = false;  // the latest attack was the special one
};

}  // namespace GRV::Scripts::Core
