/*
 * Runs a pooled projectile from enabling to return. OnEnable switches its damage objects off and
 * starts the lifetime; Init gives them owner, weapon, target mask and layer and switches them on.
 * Lifetime and death both end in the virtual DestroyObject, which detaches from the emitter and
 * then calls DespawnProjectile. The collected parts and their hit listeners are kept across uses,
 * while listening_ and lifeRunning_ gate what happens in each use.
 */
#include "combat/projectiles/Projectile.h"

#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/IProjectileSpawner.h"
#include "combat/projectiles/IUpdateData.h"
#include "combat/weapons/Weapon.h"
#include "engine/Time.h"
#include "engine/physics/LayerMask.h"
#include "run/actors/Character.h"
#include "run/damage/DamageOnTouch.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

namespace {
struct SideLayers {
    int player = Engine::LayerMask::NameToLayer("Player");
    int enemies = Engine::LayerMask::NameToLayer("Enemies");
    int ground = Engine::LayerMask::NameToLayer("Ground");
    int projectile = Engine::LayerMask::NameToLayer("Projectile");
    int projectileEnemies = Engine::LayerMask::NameToLayer("ProjectileEnemies");
};
// Looked up on first use and then kept, so the layer names must be registered before the first
// Init.
const SideLayers& Sides() {
    static const SideLayers layers;
    return layers;
}
// A missing layer (negative index) gives an empty mask instead of an invalid shift; layer 3 gives
// 8.
int32_t Bit(int layer) {
    return layer >= 0 ? int32_t(1u << uint32_t(layer)) : 0;
}
}  // namespace

// Reached from OnEnable and from CacheDamageAble, whichever runs first. The flag keeps the hit
// listener from being added twice, which would relay each hit twice; parts attached later are not
// picked up.
void Projectile::CollectParts() {
    if (partsCollected_) return;
    partsCollected_ = true;
    gameObject().GetComponentsInChildren(damages, true);
    gameObject().GetComponentsInChildren(updateDataControllers, true);
    // Hits are heard for as long as the projectile lives; they are relayed only while it is enabled.
    for (IDamageBehavior* damage : damages)
        damage->OnHitDamageable.AddListener([this](IDamageBehavior* d) { OnDamageableHit(d); });
}

const std::vector<IDamageBehavior*>& Projectile::CacheDamageAble() {
    CollectParts();
    return damages;
}

void Projectile::OnEnable() {
    CollectParts();
    // They stay off until Init, so that nothing is hit with the previous use's owner or target
    // mask.
    for (IDamageBehavior* damage : damages) damage->SetEnabled(false);
    listening_ = true;
    lifeLeft_ = lifeTime;
    lifeRunning_ = true;
}

void Projectile::OnDisable() {
    listening_ = false;
}

void Projectile::Update() {
    if (!lifeRunning_) return;
    lifeLeft_ -= Engine::Time::deltaTime();
    if (lifeLeft_ > 0) return;
    lifeRunning_ = false;
    DestroyObject();
}

void Projectile::SetDamage(double damage) {
    // Stored even when passStatValue is off, since LightningProjectile deals this value itself.
    // The damage objects get it cut to an integer, 12.9 becoming 12.
    cacheDamageValue_ = damage;
    if (!passStatValue) return;
    for (IDamageBehavior* d : CacheDamageAble()) d->DamageCaused = int(damage);
}

void Projectile::SetKnockBackPower(double power) {
    if (!passStatValue) return;
    for (IDamageBehavior* d : CacheDamageAble()) d->DamageCausedKnockbackForce = float(power);
}

void Projectile::Init(Character* characterOwner, Weapon* weapon, Engine::EngineObject* spawner) {
    weaponOwner_ = weapon;
    owner_ = characterOwner;
    if (spawner)
        spawner_ = spawner;
    else if (weapon)
        spawner_ = static_cast<Engine::EngineObject*>(&weapon->gameObject());
    else
        spawner_.Reset();

    const SideLayers& sides = Sides();
    Engine::GameObject* ownerObject = characterOwner ? &characterOwner->gameObject() : nullptr;
    // An owner on another layer than Player, or no owner at all, counts as the enemy side: it
    // targets Player and Ground, and its damage objects go on ProjectileEnemies.
    const bool playerSide = ownerObject && ownerObject->layer() == sides.player;
    const int32_t targets = Bit(playerSide ? sides.enemies : sides.player) | Bit(sides.ground);
    const int ownLayer = playerSide ? sides.projectile : sides.projectileEnemies;
    for (IDamageBehavior* d : CacheDamageAble()) {
        d->ClearIgnoreList();
        if (ownerObject) d->IgnoreGameObject(ownerObject);
        d->owner = characterOwner;
        d->weaponOwner = weapon;
        d->TargetLayerMask = targets;
        if (ownLayer >= 0) d->gameObject().SetLayer(ownLayer);
        d->SetEnabled(true);
    }
    if (weapon)
        for (IUpdateData* u : updateDataControllers) u->UpdateData();
    OnReadyProjectileListener.Invoke();
}

void Projectile::OnDamageableHit(IDamageBehavior* damage) {
    if (!listening_ || !damage) return;
    Health* health = damage->ColliderHealth();
    Character* target = health ? health->CharacterOwner() : nullptr;
    // Hits on something without a character, such as bare ground, are not relayed.
    if (!target) return;
    // The weapon's own callback list hears of the hit through the damage object (its impact call);
    // the projectile tells its own listeners.
    OnImpactTargetCallback.Invoke(target, damage);
    OnImpactListener.Invoke();
}

void Projectile::OnDeath() {
    // Told first, while the projectile is still in place and not yet back in its pool.
    OnDeathProjectileEvent.Invoke(this);
    DestroyObject();
}

void Projectile::DestroyObject() {
    lifeRunning_ = false;
    Engine::EngineObject* spawner = spawner_.Get();
    // Detaching needs both a particle id of 0 or more and an emitter that still exists.
    if (ParticleID >= 0 && spawner) {
        if (auto* emitter = dynamic_cast<IProjectileSpawner*>(spawner)) {
            emitter->OnDestroyProjectile(*this);
        } else if (auto* object = dynamic_cast<Engine::GameObject*>(spawner)) {
            if (auto* d = object->GetComponentInChildren<Dovrelle::Emberline::ParticleEventDispatcher>(true))
                d->RemoveAttachment(uint32_t(ParticleID), &gameObject());
        }
    }
    DespawnProjectile();
}

void Projectile::DespawnProjectile() {
    Engine::GameObject& self = gameObject();
    if (self.IsBeingDestroyed()) return;
    Engine::Pool* pool = cachePool.Get();
    if (!pool) pool = Engine::Pool::PoolOf(&self);
    if (pool) {
        pool->Despawn(&self);  // nothing when it is back already
        return;
    }
    Engine::GameObject::Destroy(&self);
}

void Projectile::OnSpawned() {
    cachePool = Engine::Pool::PoolOf(&gameObject());
    // A projectile that died (at 0 or below) comes back with its lives.
    if (Health* health = GetComponent<Health>(); health && health->CurrentHealth() <= 0) health->Revive();
}

void Projectile::OnDespawned() {
    // These belong to one use; left in, they would fire again for the next shot.
    OnImpactTargetCallback.RemoveAllListeners();
    OnDespawnProjectileListener.Invoke();
    lifeRunning_ = false;
}

}  // namespace GRV::Scripts::Core
