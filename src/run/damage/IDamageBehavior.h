#pragma once
// The component through which weapons, projectiles and skills hurt. A damage object (a hit box, a
// bullet, a ray, an explosion) carries one; its weapon sets the owner, damage, knock-back and target
// layers before use. Colliding turns one contact into a hit: the ignore list, the layer mask and the
// owner's side filter it, knock-back comes before the damage formula, and the damage object then
// charges itself (self-damage), which is how a projectile's Health counts its remaining pierces.
//
// Kinds: DamageOnTouch (trigger contacts, repeated while they last), DamageOnRaycast (a ray every
// interval), DamageOnManual (only when asked). Listeners of the hit notices and of the damage
// records may kill the target or the damage object inside Colliding; a damage object that has been
// switched off by that hits nothing further.
//
// The ignore list and the contact cache are short (the owner, the targets of one attack) and are
// walked linearly; a hit allocates nothing once they have grown to their usual size.

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/LayerMask.h"
#include "run/actors/FeedbackAction.h"

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

namespace GRV::Scripts::Core {

class Character;
class CharacterMovement;
class Health;
class Weapon;

class IDamageBehavior : public Engine::Component {
public:
    enum class KnockbackStyles { NoKnockback = 0, SetForce = 1, AddForce = 2 };
    enum class CausedKnockbackDirections { BasedOnOwnerPosition = 0, BasedOnSpeed = 1 };
    using OnHitDelegate = Engine::CallbackList<IDamageBehavior*>;

    bool singleDamage = true;  // a target hit once is ignored until the ignore list is cleared
    int32_t TargetLayerMask = 0;
    int DamageCaused = 10;
    float factorDamage = 1;  // special attacks and skills change it per attack
    KnockbackStyles DamageCausedKnockbackType = KnockbackStyles::SetForce;
    CausedKnockbackDirections DamageCausedKnockbackDirection =
        CausedKnockbackDirections::BasedOnOwnerPosition;
    float DamageCausedKnockbackForce = 10;
    int DamageTakenEveryTime = 0;      // self-damage on every hit
    int DamageTakenDamageable = 0;     // and more when the hit object has a Health
    int DamageTakenNonDamageable = 0;  // or when it has none
    FeedbackAction HitDamageableFeedback;
    bool hitFeedbackPositionOnTarget = false;
    FeedbackAction HitNonDamageableFeedback;
    float FreezeFramesOnHitDuration = 0;  // seconds per hit
    Engine::Ref<Weapon> weaponOwner;
    Engine::Ref<Character> owner;
    OnHitDelegate OnHit, OnHitDamageable, OnHitNonDamageable, OnKill;

    // factorDamage x DamageCaused, truncated toward zero.
    int Damage() const;
    void SetDamage(int value) { DamageCaused = value; }
    float KnockBackPower() const { return DamageCausedKnockbackForce; }
    void SetKnockBackPower(float value) { DamageCausedKnockbackForce = value; }
    int32_t DamageLayerMask() const { return TargetLayerMask; }
    void SetDamageLayerMask(int32_t mask) { TargetLayerMask = mask; }
    Weapon* WeaponOwner() const;
    void SetWeaponOwner(Weapon* weapon);
    Character* Owner() const;
    void SetOwner(Character* character);
    Health* ColliderHealth() const;
    const std::vector<Engine::Ref<Engine::GameObject>>& CacheDamageTarget() const {
        return cacheDamageTarget;
    }
    Engine::Vector2 Velocity() const { return _velocity; }
    Engine::Vector2 KnockbackForce() const { return _knockbackForce; }

    // Hits every object waiting in the contact cache, last to first; gone objects are skipped.
    virtual void ExecuteDamage();
    // Hits each given object, last to first.
    virtual void ExecuteDamage(const std::vector<Engine::GameObject*>& targets);
    virtual void InitializeFeedbacks() {}
    void IgnoreGameObject(Engine::GameObject* object);
    void StopIgnoringObject(Engine::GameObject* object);
    // A weapon clears it and ignores its owner when set up and before every attack.
    void ClearIgnoreList() { _ignoredGameObjects.clear(); }
    bool IsIgnored(const Engine::GameObject* object) const;
    // (position now - position last frame) / frame time; 0 when no time passed (time scale 0).
    virtual void ComputeVelocity();
    // One contact with the collider's object; see the header's overview.
    virtual void Colliding(Engine::Collider2D* collider);

protected:
    void Awake() override;
    void Update() override { ComputeVelocity(); }

    virtual void OnCollideWithDamageable(Health* health);
    virtual void ApplyDamageCausedKnockback();
    virtual void ApplyDamageTakenKnockback() {}
    virtual void OnCollideWithNonDamageable();
    virtual void SelfDamage(int damage);
    void AddTarget(Engine::GameObject* object);
    void RemoveTarget(Engine::GameObject* object);

    Engine::Vector2 _lastPosition, _velocity, _knockbackForce;
    Engine::Ref<Health> _colliderHealth;
    Engine::Ref<Health> _health;  // the damage object's own, the target of self-damage
    Engine::Ref<CharacterMovement> _colliderMovement;
    std::vector<Engine::Ref<Engine::GameObject>> _ignoredGameObjects;
    std::vector<Engine::Ref<Engine::GameObject>> cacheDamageTarget;  // in contact, waiting for damage
};

}  // namespace GRV::Scripts::Core
