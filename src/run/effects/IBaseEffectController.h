#pragma once
// The contract of a status effect: a plain object whose prototype sits on an effect definition,
// chosen by "type" in data. A caster's CastEffect clones it and hands it to the affected actor's
// ApplyEffect; the actor updates it every frame and ends it (OnDisable) when EndEffect is true, when
// it dies, or when an effect of the same definition and channel replaces it. OnDisable must be
// idempotent: an instant effect disabled by the actor may already have ended itself.

#include <memory>

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class Character;
class EffectItem;
class Weapon;

class IBaseEffectController : public Engine::Serializable {
public:
    // Effects of one definition on different channels run side by side.
    virtual int Chanel() const = 0;
    virtual const EffectItem* DataEffect() const = 0;
    virtual void SetDataEffect(const EffectItem* item) = 0;
    virtual Character* AffectedCharacter() const = 0;
    virtual void SetAffectedCharacter(Character* character) = 0;
    virtual Weapon* WeaponCause() const = 0;
    virtual void SetWeaponCause(Weapon* weapon) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void InitData(Character* affected, Weapon* weaponCause, const EffectItem* effectItem) = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void Update() = 0;
    virtual bool EndEffect() const = 0;
    // False for effects that act at once and keep no state (the prototype itself is applied).
    virtual bool HaveToClone() const = 0;
    virtual std::shared_ptr<IBaseEffectController> Clone() const = 0;
    // Takes over what the replaced effect of the same definition and channel had (a burn's clock).
    virtual void MergeOldEffect(IBaseEffectController& old) = 0;
    // Seconds, the level rule applied.
    virtual float DurationEffect() const = 0;
    virtual void SetDurationEffect(float seconds) = 0;
    virtual float BaseDuration() const = 0;
    virtual void SetBaseDuration(float seconds) = 0;
};

}  // namespace GRV::Scripts::Core
