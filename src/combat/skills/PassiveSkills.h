#pragma once
// Passive skills that change their owner's numbers for as long as it is enabled: move speed by
// health, stat boosters that follow the weapons held, stronger burns and longer effects for what it
// casts, healing over time, extra experience and coins per pickup, and a chance to turn damage taken
// into healing. Each is chosen by "type" in a character's or class's skill list.
//
// One pattern: OnStart hooks one notification of an owner component (or places a booster), the
// handler applies the skill's formula, OnDestroy unhooks exactly that and removes what it placed.
// A skill freed without OnDestroy (its actor destroyed outright) unhooks too. Nothing runs per
// frame except SkillHealthOverTime's clock; an equip notice walks the held weapons once.

#include <memory>
#include <vector>

#include "combat/boosters/EquipBoosters.h"
#include "combat/skills/BaseSkillController.h"
#include "data/items/WeaponCategory.h"
#include "data/stats/BoosterStat.h"
#include "data/stats/BoosterWeaponStat.h"
#include "data/stats/DoubleValueLevel.h"
#include "data/stats/IMathUpLevel.h"
#include "engine/CallbackList.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

class CharacterCollectItem;
class Weapon;
struct CastEffectInfo;
struct ItemWithQuantity;

// A speed bonus by health: with f = current / maximum health, the bonus is the y of the highest
// threshold x that f exceeds; when f exceeds none, the last bonus stays. A change to a new bonus
// refreshes the owner.
class SpeedBaseOnHealth : public BaseSkillController<SpeedBaseOnHealth> {
    ENGINE_SERIALIZABLE(SpeedBaseOnHealth)
public:
    ~SpeedBaseOnHealth() override;
    // {x: health fraction threshold, y: speed bonus}, shared by the clones.
    std::shared_ptr<std::vector<Engine::Vector2>> heathAndSpeed;

    // Run state.
    Engine::Ref<Health> health;
    std::shared_ptr<BoosterStat> cacheBooster;
    std::vector<Engine::Vector2> speedAndHealth;  // the thresholds by x ascending

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnHealthChange(const HealthChange& change);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("heathAndSpeed", heathAndSpeed);
    }

private:
    Engine::CallbackList<const HealthChange&>::Id listener = 0;
};

// A character booster whose base value is the prototype's times the number of held weapons of
// WeaponCategory (every held weapon with forAll). It recounts only when a weapon is equipped.
class SkillBoosterStatCharacterBaseOnWeaponCategory
    : public BaseSkillController<SkillBoosterStatCharacterBaseOnWeaponCategory> {
    ENGINE_SERIALIZABLE(SkillBoosterStatCharacterBaseOnWeaponCategory)
public:
    std::shared_ptr<BoosterStat> booster;  // the prototype, shared by the clones, never changed
    bool forAll = false;
    ::GRV::Scripts::Core::WeaponCategory WeaponCategory = ::GRV::Scripts::Core::WeaponCategory::Melee;
    std::shared_ptr<BoosterStat> cacheBooster;  // run state: the copy on the owner

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void UpdateBooster();

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("booster", booster);
        v("forAll", forAll);
        v("WeaponCategory", WeaponCategory);
    }

private:
    WeaponHolderListener listener;
};

// One weapon booster shared by the held weapons a skill selects, those equipped later included;
// taken off them all when the skill ends. The two kinds below select by category and by range.
class HeldWeaponBoosterCore : public BaseSkillControllerCore {
public:
    std::shared_ptr<BoosterWeaponStat> booster;       // the prototype, shared by the clones
    bool forAll = false;                              // every held weapon
    std::shared_ptr<BoosterWeaponStat> cacheBooster;  // run state

    void OnStart() override;
    void OnDestroy() override;
    void UpdateBooster();

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("booster", booster);
        v("forAll", forAll);
    }

protected:
    void CopyTuning(HeldWeaponBoosterCore& clone) const {
        BaseSkillControllerCore::CopyTuning(clone);
        clone.booster = booster;
        clone.forAll = forAll;
    }
    virtual bool Selects(const Weapon& weapon) const = 0;

private:
    bool Selected(const Weapon& weapon) const { return forAll || Selects(weapon); }
    WeaponHolderListener listener;
};

// The held weapons of WeaponCategory.
class SkillBoosterStatWeaponBaseOnWeaponCategory
    : public BaseSkillController<SkillBoosterStatWeaponBaseOnWeaponCategory, HeldWeaponBoosterCore> {
    ENGINE_SERIALIZABLE(SkillBoosterStatWeaponBaseOnWeaponCategory)
public:
    ::GRV::Scripts::Core::WeaponCategory WeaponCategory = ::GRV::Scripts::Core::WeaponCategory::Melee;

    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        HeldWeaponBoosterCore::Fields(v);
        v("WeaponCategory", WeaponCategory);
    }

protected:
    bool Selects(const Weapon& weapon) const override;
};

// The held weapons whose meleeWeapon flag equals the skill's.
class SkillBoosterStatWeaponBaseOnWeaponRange
    : public BaseSkillController<SkillBoosterStatWeaponBaseOnWeaponRange, HeldWeaponBoosterCore> {
    ENGINE_SERIALIZABLE(SkillBoosterStatWeaponBaseOnWeaponRange)
public:
    bool meleeWeapon = false;

    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        HeldWeaponBoosterCore::Fields(v);
        v("meleeWeapon", meleeWeapon);
    }

protected:
    bool Selects(const Weapon& weapon) const override;
};

// The subscription of a skill to its owner's cast notice, dropped at OnDestroy or when freed.
struct CastListener {
    Engine::Ref<Character> owner;
    uint32_t id = 0;
    CastListener() = default;
    CastListener(const CastListener&) {}
    CastListener& operator=(const CastListener&) { return *this; }
    ~CastListener() { Drop(); }
    void Drop();
};

// Every burn its owner casts deals damageBurn + damageBurn x factorDamage a tick.
class SkillBoosterBurnHealth : public BaseSkillController<SkillBoosterBurnHealth> {
    ENGINE_SERIALIZABLE(SkillBoosterBurnHealth)
public:
    float factorDamage = 2;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnCast(const CastEffectInfo& info);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("factorDamage", factorDamage);
    }

private:
    CastListener listener;
};

// Every effect its owner casts lasts extraPercent % longer (at the skill's level).
class SkillBoosterEffectTime : public BaseSkillController<SkillBoosterEffectTime> {
    ENGINE_SERIALIZABLE(SkillBoosterEffectTime)
public:
    std::shared_ptr<DoubleValueLevel> extraPercent = std::make_shared<DoubleValueLevel>();

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnCast(const CastEffectInfo& info);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("extraPercent", extraPercent);
    }

private:
    CastListener listener;
};

// Heals healthHealValue (plus the owner's extra on heals) every timeHeal seconds of scaled time
// while the owner is hurt; the clock runs at full health too, at most one heal a frame.
class SkillHealthOverTime : public BaseSkillController<SkillHealthOverTime> {
    ENGINE_SERIALIZABLE(SkillHealthOverTime)
public:
    float healthHealValue = 1;
    float timeHeal = 5;  // seconds

    // Run state.
    float currentTime = 0;
    Engine::Ref<Health> health;

    void OnStart() override;
    void Update() override;
    std::shared_ptr<ISkillController> Clone() const override;

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("healthHealValue", healthHealValue);
        v("timeHeal", timeHeal);
    }
};

// The subscription of a skill to its owner's collector, dropped at OnDestroy or when freed.
struct CollectListener {
    Engine::Ref<CharacterCollectItem> collector;
    uint32_t expId = 0;
    uint32_t itemId = 0;
    CollectListener() = default;
    CollectListener(const CollectListener&) {}
    CollectListener& operator=(const CollectListener&) { return *this; }
    ~CollectListener() { Drop(); }
    void Drop();
};

// Each experience pickup of its owner adds ExtraValue more experience to its run record.
class SkillBonusExp : public BaseSkillController<SkillBonusExp> {
    ENGINE_SERIALIZABLE(SkillBonusExp)
public:
    float expBonus = 1;
    std::shared_ptr<IMathUpLevel> mathLevelExtraExp;  // none: expBonus at every level

    float ExtraValue() const;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnCollectExp(float amount);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("expBonus", expBonus);
        v("mathLevelExtraExp", mathLevelExtraExp);
    }

private:
    CollectListener listener;
};

// Each coin pickup of its owner adds ExtraValue (truncated) coins straight to its run inventory;
// they do not count toward the day's collected-coin tally.
class SkillBonusCoin : public BaseSkillController<SkillBonusCoin> {
    ENGINE_SERIALIZABLE(SkillBonusCoin)
public:
    double extraCoin = 2;
    std::shared_ptr<IMathUpLevel> mathLevelExtraCoin;  // none: extraCoin at every level

    double ExtraValue() const;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnCollectItem(const ItemWithQuantity& collected);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("extraCoin", extraCoin);
        v("mathLevelExtraCoin", mathLevelExtraCoin);
    }

private:
    CollectListener listener;
};

// With the chance at the skill's level, a hit the owner takes heals it by percent of its damage
// instead; heals and zero damage pass unchanged.
class SkillRevertTakenDamage : public BaseSkillController<SkillRevertTakenDamage> {
    ENGINE_SERIALIZABLE(SkillRevertTakenDamage)
public:
    ~SkillRevertTakenDamage() override;
    std::shared_ptr<DoubleValueLevel> chance =
        std::make_shared<DoubleValueLevel>(DoubleValueLevel{1, nullptr});
    float percent = 1;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    float Revert(const GRVUltis::DamageEvent& hit) const;

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("chance", chance);
        v("percent", percent);
    }

private:
    Engine::Ref<Health> health;
    EarlyDamageHooks::Id hook = 0;
};

}  // namespace GRV::Scripts::Core
