#pragma once
// Parameter changes played on the animator of a weapon's owner when the weapon attacks, enters its
// reload, hits an actor or is stopped. The behaviours are data, each tagged with the weapon event
// that plays it; they are sorted by event once, on creation, and played in their authored order.
//
// The reload behaviours play once per reload start (the state entering Reloading), the stop ones
// when the weapon is stopped (the state entering None), never on every frame of either.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class IAnimator;
class Weapon;

class IAnimationBehavior : public Engine::Serializable {
public:
    virtual void Execute(IAnimator& animator) = 0;
};

class AnimationTrigger : public IAnimationBehavior {
    ENGINE_SERIALIZABLE(AnimationTrigger)
public:
    std::string nameParameter;
    void Execute(IAnimator& animator) override;
    template <class V>
    void Fields(V& v) {
        v("nameParameter", nameParameter);
    }
};

class AnimationBool : public IAnimationBehavior {
    ENGINE_SERIALIZABLE(AnimationBool)
public:
    std::string nameParameter;
    bool value = false;
    void Execute(IAnimator& animator) override;
    template <class V>
    void Fields(V& v) {
        v("nameParameter", nameParameter);
        v("value", value);
    }
};

class AnimationFloat : public IAnimationBehavior {
    ENGINE_SERIALIZABLE(AnimationFloat)
public:
    std::string nameParameter;
    float value = 0;
    void Execute(IAnimator& animator) override;
    template <class V>
    void Fields(V& v) {
        v("nameParameter", nameParameter);
        v("value", value);
    }
};

struct AnimationBehavior {
    enum class WeaponEventMode {
        OnImpact = 0,
        OnAttack = 1,
        OnStartReload = 2,
        OnProjectileDeath = 3,
        OnStop = 4
    };

    WeaponEventMode weaponEvent = WeaponEventMode::OnImpact;
    std::shared_ptr<IAnimationBehavior> animationBehavior;

    template <class V>
    void Fields(V& v) {
        v("weaponEvent", weaponEvent);
        v("animationBehavior", animationBehavior);
    }
};

class WeaponOwnerAnimation : public Engine::Component {
public:
    std::vector<AnimationBehavior> animationBehaviors;

    // The Weapon on this object, taken on first use.
    GRV::Scripts::Core::Weapon* Weapon();

    std::vector<std::shared_ptr<IAnimationBehavior>> AttackBehavior, ReloadBehavior, ImpactBehavior,
        OnProjectileDeath, OnStopBehaviors;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const std::vector<std::shared_ptr<IAnimationBehavior>>& behaviours);

    Engine::Ref<GRV::Scripts::Core::Weapon> weapon;
    bool weaponTaken = false;
    Engine::Ref<GRV::Scripts::Core::Weapon> listened;  // the weapon hooked while enabled
    uint64_t attackId = 0, stateId = 0, impactId = 0, projectileDeathId = 0;
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::AnimationBehavior::WeaponEventMode, "OnImpact", "OnAttack",
                  "OnStartReload", "OnProjectileDeath", "OnStop");
