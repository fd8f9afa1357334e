#pragma once
// The status effects: conditions (stun, freeze, fear), a slow, a burn over time, an instant death,
// a life steal and a stat shield. Each is chosen by "type" in an effect definition's data.

#include <memory>
#include <string>

#include "data/stats/BoosterStat.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "run/effects/BaseEffectController.h"

namespace Engine {
class Template;
}

namespace GRV::Scripts::Core {

class Health;

// Stun, freeze and fear leave the run's current boss untouched (the tint and visual still show).
class StunEffect : public BaseEffectController<StunEffect> {
    ENGINE_SERIALIZABLE(StunEffect)
public:
    void OnEnable() override;
    void OnDisable() override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
    }

private:
    bool pushed = false;
};

class FreezeEffect : public BaseEffectController<FreezeEffect> {
    ENGINE_SERIALIZABLE(FreezeEffect)
public:
    void OnEnable() override;
    void OnDisable() override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
    }

private:
    bool pushed = false;
};

// Slow and walking against the stick. With two fears running, the first to end clears InvertMove.
class FearEffect : public BaseEffectController<FearEffect> {
    ENGINE_SERIALIZABLE(FearEffect)
public:
    void OnEnable() override;
    void OnDisable() override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
    }

private:
    bool pushed = false;
};

// Slow and a speed multiplier of 1 - share, kept within [0.1, 1]: a slow never stops an actor and
// never speeds it up. Slows of different definitions multiply.
class SlowEffect : public BaseEffectController<SlowEffect> {
    ENGINE_SERIALIZABLE(SlowEffect)
public:
    float downSpeedPercent = 0.5f;
    std::shared_ptr<IMathUpLevel> mathLevelSlow;
    float multipleSpeed = 1;  // the multiplier applied

    float DownSpeedPercent() const;
    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<IBaseEffectController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
        v("downSpeedPercent", downSpeedPercent);
        v("mathLevelSlow", mathLevelSlow);
    }

private:
    bool pushed = false;
};

// Damage every timeBetweenDamage seconds straight into the actor's health (no dodge, armour or
// critical), its texts in the burn colour and template. The first tick falls in the first update;
// a re-cast keeps the running interval and restarts the duration.
class BurnHealthEffect : public BaseEffectController<BurnHealthEffect> {
    ENGINE_SERIALIZABLE(BurnHealthEffect)
public:
    float damageBurn = 1;
    std::shared_ptr<IMathUpLevel> mathLevelDamage;
    float timeBetweenDamage = 1;
    Engine::Color colorBurn{1, 0, 0, 1};
    std::string prefabBurnText;  // the floating-text template's name; empty: the actor's own
    float currentTime = 0;

    float DamageBurn() const;
    void InitData(Character* affected, Weapon* weaponCause, const EffectItem* effectItem) override;
    void Update() override;
    std::shared_ptr<IBaseEffectController> Clone() const override;
    void MergeOldEffect(IBaseEffectController& old) override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
        v("damageBurn", damageBurn);
        v("mathLevelDamage", mathLevelDamage);
        v("timeBetweenDamage", timeBetweenDamage);
        v("colorBurn", colorBurn);
        v("prefabBurnText", prefabBurnText);
    }

private:
    Engine::Ref<Health> healthAffected;
    const Engine::Template* burnText = nullptr;
};

// Deals the actor's whole health at once (nothing on an immortal actor or the boss) and bursts the
// definition's "Impact" model from the pool "VFX". Not cloned when it lasts 0 s: the prototype
// itself is applied.
class InstantDeathEffect : public BaseEffectController<InstantDeathEffect> {
    ENGINE_SERIALIZABLE(InstantDeathEffect)
public:
    static inline const std::string POOL_VFX = "VFX";
    static inline const std::string IMPACT_MODEL = "Impact";

    void OnEnable() override;
    bool HaveToClone() const override { return false; }
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
    }
};

// Heals the casting weapon's owner by healthValue. Not cloned when it lasts 0 s: the prototype
// itself is applied.
class StealHealthEffect : public BaseEffectController<StealHealthEffect> {
    ENGINE_SERIALIZABLE(StealHealthEffect)
public:
    float healthValue = 0;

    void OnEnable() override;
    bool HaveToClone() const override { return false; }
    std::shared_ptr<IBaseEffectController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
        v("healthValue", healthValue);
    }
};

// A stat booster on the actor while it runs, and the animator bool "Shield".
class ShieldPigEffect : public BaseEffectController<ShieldPigEffect> {
    ENGINE_SERIALIZABLE(ShieldPigEffect)
public:
    static inline const std::string SHIELD_PARAMETER = "Shield";

    std::shared_ptr<BoosterStat> booster;  // the prototype, shared by the clones
    std::shared_ptr<BoosterStat> boosterInstance;

    void InitData(Character* affected, Weapon* weaponCause, const EffectItem* effectItem) override;
    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<IBaseEffectController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseEffectControllerCore::Fields(v);
        v("booster", booster);
    }

private:
    bool applied = false;
};

}  // namespace GRV::Scripts::Core
