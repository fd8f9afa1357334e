#pragma once
// The common base of the status effects: a duration by level counted down on scaled time (effects
// freeze with the game), the definition's tint pushed on the affected model while the effect runs,
// and the definition's model shown as a pooled visual (pool "Effect") following the actor.
//
// BaseEffectControllerCore holds the state; BaseEffectController<T> adds the clone of the concrete
// class T. A clone copies the tuning fields only (channel, duration at this object's level, level
// rule); each effect class copies its own on top, and run-time caches are never copied.

#include <memory>

#include "data/stats/IMathUpLevel.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "run/effects/FillColorInfo.h"
#include "run/effects/IBaseEffectController.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class BaseEffectControllerCore : public IBaseEffectController {
public:
    static inline const std::string POOL_EFFECT = "Effect";

    int chanel = 0;
    float durationEffect = 0;                         // seconds at the base level
    std::shared_ptr<IMathUpLevel> mathLevelDuration;  // none: durationEffect at every level
    float CurrentTimeEffect = 0;                      // seconds left

    int Chanel() const override { return chanel; }
    const EffectItem* DataEffect() const override { return dataEffect; }
    void SetDataEffect(const EffectItem* item) override { dataEffect = item; }
    Character* AffectedCharacter() const override;
    void SetAffectedCharacter(Character* character) override;
    Weapon* WeaponCause() const override;
    void SetWeaponCause(Weapon* weapon) override;
    int Level() const override { return level; }
    void SetLevel(int value) override { level = value; }

    float BaseDuration() const override { return durationEffect; }
    void SetBaseDuration(float seconds) override { durationEffect = seconds; }
    float DurationEffect() const override;
    void SetDurationEffect(float seconds) override { durationEffect = seconds; }

    void InitData(Character* affected, Weapon* weaponCause, const EffectItem* effectItem) override;
    void OnEnable() override;
    // Idempotent: the tint and the visual are released once.
    void OnDisable() override;
    void Update() override;
    bool EndEffect() const override { return CurrentTimeEffect <= 0; }
    bool HaveToClone() const override { return true; }
    void MergeOldEffect(IBaseEffectController& old) override {}

    // The visual on the actor now (tests).
    Engine::GameObject* CacheEffect() const { return cacheEffect.Get(); }
    const std::shared_ptr<FillColorInfo>& ColorFill() const { return colorFill; }

    template <class V>
    void Fields(V& v) {
        v("chanel", chanel);
        v("durationEffect", durationEffect);
        v("mathLevelDuration", mathLevelDuration);
    }

protected:
    // The run manager's current boss is the affected actor.
    bool AffectedIsBoss() const;
    void CopyBaseInto(BaseEffectControllerCore& clone) const;

    const EffectItem* dataEffect = nullptr;
    Engine::Ref<Character> affectedCharacter;
    Engine::Ref<Weapon> weaponCause;
    int level = 0;

private:
    Engine::Ref<Engine::GameObject> cacheEffect;
    std::shared_ptr<FillColorInfo> colorFill;
    Engine::Ref<Engine::Pool> cachePoolFX;
};

template <class T>
class BaseEffectController : public BaseEffectControllerCore {
public:
    std::shared_ptr<IBaseEffectController> Clone() const override {
        auto clone = std::make_shared<T>();
        CopyBaseInto(*clone);
        return clone;
    }
};

}  // namespace GRV::Scripts::Core
