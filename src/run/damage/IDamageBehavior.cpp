/*
 * Carries a hit from a list of targets to the health it hurts. Both ExecuteDamage overloads pass
 * the colliders of their targets to Colliding, which filters by ignore list, layer and team and
 * then branches on whether the target has a Health. The damageable branch pushes, hurts and then
 * charges this object's own Health for the impact; the other branch can only charge. The
 * _colliderHealth, _colliderMovement and _knockbackForce fields carry over from one hit to the
 * next, and a speed-based push uses the velocity last stored by ComputeVelocity.
 */
#include "run/damage/IDamageBehavior.h"

#include <cmath>

#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Collider2D.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

int IDamageBehavior::Damage() const {
    // Multiplied as double and cut toward zero: 1.5 times 5 is 7.5 and deals 7. A product of 2e9
    // or more in size, or NaN, fails the test and gives 0, because casting a value outside int's
    // range is undefined.
    const double product = double(factorDamage) * double(DamageCaused);
    return std::abs(product) < 2e9 ? static_cast<int>(std::trunc(product)) : 0;
}

Weapon* IDamageBehavior::WeaponOwner() const {
    return weaponOwner.Get();
}
void IDamageBehavior::SetWeaponOwner(Weapon* weapon) {
    weaponOwner = weapon;
}
Character* IDamageBehavior::Owner() const {
    return owner.Get();
}
void IDamageBehavior::SetOwner(Character* character) {
    owner = character;
}
Health* IDamageBehavior::ColliderHealth() const {
    return _colliderHealth.Get();
}

void IDamageBehavior::Awake() {
    _ignoredGameObjects.clear();
    _health = GetComponent<Health>();
    // Gives the first ComputeVelocity a real starting point, so it doesn't report a jump from an
    // old position.
    _lastPosition = transform().position();
    InitializeFeedbacks();
}

// ---------------- lists ----------------

bool IDamageBehavior::IsIgnored(const Engine::GameObject* object) const {
    for (const auto& ignored : _ignoredGameObjects)
        if (ignored.Get() == object) return true;
    return false;
}

void IDamageBehavior::IgnoreGameObject(Engine::GameObject* object) {
    if (object && !IsIgnored(object)) _ignoredGameObjects.emplace_back(object);
}

void IDamageBehavior::StopIgnoringObject(Engine::GameObject* object) {
    std::erase_if(_ignoredGameObjects, [object](const auto& ignored) { return ignored.Get() == object; });
}

void IDamageBehavior::AddTarget(Engine::GameObject* object) {
    // An object listed twice would be hit twice by one ExecuteDamage. Null isn't refused here; the
    // walk skips it.
    for (const auto& target : cacheDamageTarget)
        if (target.Get() == object) return;
    cacheDamageTarget.emplace_back(object);
}

void IDamageBehavior::RemoveTarget(Engine::GameObject* object) {
    std::erase_if(cacheDamageTarget, [object](const auto& target) { return target.Get() == object; });
}

// ---------------- hits ----------------

void IDamageBehavior::ExecuteDamage() {
    // Last to first, re-reading the size: a hit may kill and so change the cache.
    for (size_t i = cacheDamageTarget.size(); i-- > 0;) {
        // If the hit at index 4 shrinks the cache to 2 entries, indices 3 and 2 are passed over
        // and the walk resumes at 1.
        if (i >= cacheDamageTarget.size()) continue;
        Engine::GameObject* target = cacheDamageTarget[i].Get();
        if (!target || target->IsBeingDestroyed()) continue;
        Colliding(target->GetComponent<Engine::Collider2D>());
    }
}

void IDamageBehavior::ExecuteDamage(const std::vector<Engine::GameObject*>& targets) {
    // The size is read once and the pointers are raw, so the caller's list and its objects must
    // stay intact until the last hit is done.
    for (size_t i = targets.size(); i-- > 0;)
        if (targets[i] && !targets[i]->IsBeingDestroyed())
            Colliding(targets[i]->GetComponent<Engine::Collider2D>());
}

void IDamageBehavior::ComputeVelocity() {
    const Engine::Vector2 position = transform().position();
    const float dt = Engine::Time::deltaTime();
    // Moving 0.5 units in 0.02 s gives 25 units per second; a frame without elapsed time gives
    // zero instead of a division by 0.
    _velocity = dt > 0 ? (position - _lastPosition) / dt : Engine::Vector2{};
    _lastPosition = position;
}

void IDamageBehavior::Colliding(Engine::Collider2D* collider) {
    // Checked for each target, so a hit that disables this behavior ends the rest of an
    // ExecuteDamage walk without effect.
    if (!collider || !isActiveAndEnabled()) return;
    Engine::GameObject& target = collider->gameObject();
    if (IsIgnored(&target)) return;
    if (!Engine::LayerMask::Contains(TargetLayerMask, target.layer())) return;
    Health* health = target.GetComponent<Health>();
    // Stored before the team test, so ColliderHealth can name a spared team mate, or be null after
    // touching something without a Health.
    _colliderHealth = health;
    // Same side: an actor of the owner's team is never hurt; a Health without an actor has no team.
    if (health)
        if (Character* self = owner.Get())
            if (Character* actor = health->CharacterOwner(); actor && actor->teamID == self->teamID) return;
    OnHit.Invoke(this);
    if (!health) {
        OnCollideWithNonDamageable();
        return;
    }
    if (Weapon* weapon = weaponOwner.Get()) weapon->OnImpactTarget(health->CharacterOwner(), this);
    // A target already at 0 health has still raised OnHit and the weapon's impact call, but it
    // gets no push or damage and costs no self damage.
    if (health->CurrentHealth() > 0) OnCollideWithDamageable(health);
}

void IDamageBehavior::OnCollideWithDamageable(Health* health) {
    Engine::GameObject& target = health->gameObject();
    _colliderMovement = target.GetComponent<CharacterMovement>();
    ApplyDamageCausedKnockback();  // before the damage: a killing hit still pushes
    OnHitDamageable.Invoke(this);
    if (HitDamageableFeedback)
        HitDamageableFeedback->PlayFeedbacks(hitFeedbackPositionOnTarget ? target.transform().position()
                                                                         : transform().position());
    // The game holds still for a moment of real time; overlapping hits keep the longest hold.
    if (FreezeFramesOnHitDuration > 0 && Engine::Time::timeScale() > 0)
        Engine::FeedbackPlayer::FreezeFrames(std::abs(FreezeFramesOnHitDuration));
    // Listed before the damage, so a Colliding call raised from within it already finds the target
    // ignored.
    if (singleDamage) IgnoreGameObject(&target);
    GRVUltis::CalculateDamage(health, Damage(), owner.Get(), weaponOwner.Get(), &gameObject());
    // Colliding lets in only a health above 0, so reaching 0 here belongs to this hit.
    if (health->CurrentHealth() <= 0) OnKill.Invoke(this);
    SelfDamage(DamageTakenEveryTime + DamageTakenDamageable);
}

void IDamageBehavior::ApplyDamageCausedKnockback() {
    CharacterMovement* movement = _colliderMovement.Get();
    if (!movement || DamageCausedKnockbackForce == 0) return;
    // A direction setting without a case below reuses the heading of the previous push.
    Engine::Vector2 direction = _knockbackForce;
    switch (DamageCausedKnockbackDirection) {
        case CausedKnockbackDirections::BasedOnOwnerPosition: {
            Engine::Vector2 source = transform().position();
            if (Character* actor = owner.Get())
                source = actor->transform().position();
            else if (Weapon* weapon = weaponOwner.Get())
                source = weapon->transform().position();
            // With the source at (0, 0), the target at (3, 4) and a force of 10, the length is 5,
            // the unit direction (0.6, 0.8) and the push (6, 8).
            direction = movement->transform().position() - source;
            break;
        }
        case CausedKnockbackDirections::BasedOnSpeed:
            direction = movement->direction + _velocity;
            break;
    }
    const float length = direction.Magnitude();
    // A target standing on the source has no direction; it gets a zero force rather than a
    // division by 0.
    direction = length > 1e-5f ? direction / length : Engine::Vector2{};
    _knockbackForce = direction * DamageCausedKnockbackForce;
    // SetForce and AddForce alike replace the target's knock-back.
    if (DamageCausedKnockbackType != KnockbackStyles::NoKnockback) movement->AddForce(_knockbackForce);
}

void IDamageBehavior::OnCollideWithNonDamageable() {
    OnHitNonDamageable.Invoke(this);
    const int damage = DamageTakenEveryTime + DamageTakenNonDamageable;
    // Unlike the damageable branch, a total of 0 stops here, with no feedback, damage record or
    // knock-back on this object.
    if (damage <= 0) return;
    if (HitNonDamageableFeedback) HitNonDamageableFeedback->PlayFeedbacks(transform().position());
    SelfDamage(damage);
}

void IDamageBehavior::SelfDamage(int damage) {
    // Also for 0, which raises a damage record of 0.
    if (Health* own = _health.Get())
        GRVUltis::CalculateDamage(own, damage, owner.Get(), weaponOwner.Get(), nullptr);
    // Runs even when this object has no Health of its own.
    ApplyDamageTakenKnockback();
}

}  // namespace GRV::Scripts::Core
