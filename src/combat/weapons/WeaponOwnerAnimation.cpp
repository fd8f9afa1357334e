/*
 * Plays animation behaviours on the animator of a weapon's owner when the weapon fires, hits,
 * reloads, stops or loses a projectile. Awake sorts the authored entries into one list per event,
 * OnEnable hooks a listener for each event on the weapon, and each listener hands its list to
 * Play. OnDisable takes the same listeners off again by their stored ids.
 */
#include "combat/weapons/WeaponOwnerAnimation.h"

#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "run/actors/IAnimator.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(AnimationTrigger);
ENGINE_REGISTER_TYPE(AnimationBool);
ENGINE_REGISTER_TYPE(AnimationFloat);

void AnimationTrigger::Execute(IAnimator& animator) {
    animator.SetTrigger(nameParameter);
}
void AnimationBool::Execute(IAnimator& animator) {
    animator.SetBool(nameParameter, value);
}
void AnimationFloat::Execute(IAnimator& animator) {
    animator.SetFloat(nameParameter, value);
}

// The lookup runs once and a null result is remembered too, so a weapon added after the first call
// is not found. Inside the class this method hides the type of the same name, hence the qualified
// names in the bodies.
Weapon* WeaponOwnerAnimation::Weapon() {
    if (!weaponTaken) {
        weapon = GetComponent<GRV::Scripts::Core::Weapon>();
        weaponTaken = true;
    }
    return weapon.Get();
}

void WeaponOwnerAnimation::Awake() {
    using Mode = AnimationBehavior::WeaponEventMode;
    for (const AnimationBehavior& behaviour : animationBehaviors) {
        // Entries without a behaviour are dropped here because Play calls each pointer unchecked.
        if (!behaviour.animationBehavior) continue;
        switch (behaviour.weaponEvent) {
            case Mode::OnAttack:
                AttackBehavior.push_back(behaviour.animationBehavior);
                break;
            case Mode::OnStartReload:
                ReloadBehavior.push_back(behaviour.animationBehavior);
                break;
            case Mode::OnImpact:
                ImpactBehavior.push_back(behaviour.animationBehavior);
                break;
            case Mode::OnProjectileDeath:
                OnProjectileDeath.push_back(behaviour.animationBehavior);
                break;
            case Mode::OnStop:
                OnStopBehaviors.push_back(behaviour.animationBehavior);
                break;
        }
    }
}

void WeaponOwnerAnimation::OnEnable() {
    GRV::Scripts::Core::Weapon* w = Weapon();
    if (!w) return;
    // The ids are valid only for this weapon's callback lists, so OnDisable unhooks from this
    // reference.
    listened = w;
    attackId = w->OnAttackEvent.AddListener([this] { Play(AttackBehavior); });
    impactId =
        w->OnImpactTargetCallback.AddListener([this](Character*, IDamageBehavior*) { Play(ImpactBehavior); });
    // Only entering a state counts: Start to Reloading or Using to Reloading plays the reload
    // list, Reloading to Reloading plays nothing.
    stateId = w->weaponState.onChange.AddListener([this](WeaponState previous, WeaponState current) {
        if (current == WeaponState::Reloading && previous != WeaponState::Reloading)
            Play(ReloadBehavior);
        else if (current == WeaponState::None && previous != WeaponState::None)
            Play(OnStopBehaviors);
    });
    // A projectile weapon also tells when one of its projectiles goes back to its pool.
    if (auto* shooter = dynamic_cast<ProjectileWeapon*>(w))
        projectileDeathId = shooter->OnDeSpawnProjectileEvent.AddListener(
            [this](Engine::GameObject*) { Play(OnProjectileDeath); });
}

void WeaponOwnerAnimation::OnDisable() {
    GRV::Scripts::Core::Weapon* w = listened.Get();
    if (!w) return;
    w->OnAttackEvent.RemoveListener(attackId);
    w->OnImpactTargetCallback.RemoveListener(impactId);
    w->weaponState.onChange.RemoveListener(stateId);
    if (auto* shooter = dynamic_cast<ProjectileWeapon*>(w))
        shooter->OnDeSpawnProjectileEvent.RemoveListener(projectileDeathId);
    // Cleared so that a second call finds nothing to remove.
    listened = nullptr;
}

// The owner is read at each call, so after a change of holder the new one's animator is driven.
// Without a weapon, owner or animator nothing plays.
void WeaponOwnerAnimation::Play(const std::vector<std::shared_ptr<IAnimationBehavior>>& behaviours) {
    GRV::Scripts::Core::Weapon* w = Weapon();
    Character* owner = w ? w->Owner() : nullptr;
    IAnimator* animator = owner ? owner->_animatorModel.get() : nullptr;
    if (!animator) return;
    for (const auto& behaviour : behaviours) behaviour->Execute(*animator);
}

}  // namespace GRV::Scripts::Core
