/*
 * Fires a mounted emitter on request and arms what it emits. Awake connects the emitter to
 * OnSpawnObject, Spawn places and fires it, and each object it then attaches is armed with the
 * weapon and owner of the projectile on this object. The same hooks later detach a projectile that
 * ends, end those still carried and disconnect on destruction.
 */
#include "combat/weapons/ProjectileSpawner.h"

#include "combat/projectiles/Projectile.h"
#include "combat/weapons/EmitterSupport.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void ProjectileSpawner::Awake() {
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    hooks_.Connect(*ps, [this](Engine::GameObject* o, int id) { OnSpawnObject(o, id); });
}

void ProjectileSpawner::OnDestroy() {
    hooks_.Disconnect(spawner.Get(), gameObject());
}

Projectile* ProjectileSpawner::Projectile() {
    // The flag marks the lookup as done, not the pointer, so an object without a projectile is
    // searched once and gives null from then on.
    if (!projectileTaken_) {
        projectile_ = GetComponent<GRV::Scripts::Core::Projectile>();
        projectileTaken_ = true;
    }
    return projectile_.Get();
}

void ProjectileSpawner::SpeedProjectile(float speed) {
    if (Engine::ParticleSystem* ps = spawner.Get()) ps->main.startSpeed = speed;
}

void ProjectileSpawner::Spawn() {
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    // Reset goes before Place, so that a spot left over from the previous Spawn does not carry
    // into this one.
    EmitterSupport::Reset(ps->gameObject(), &gameObject(), cacheLocalpos);
    GRV::Scripts::Core::Projectile* parent = Projectile();
    Character* owner = parent ? parent->owner() : nullptr;
    EmitterSupport::Place(ps->gameObject(), spaceMode, &gameObject(), owner ? &owner->gameObject() : nullptr);
    EmitterSupport::Fire(*ps);
}

void ProjectileSpawner::OnSpawnObject(Engine::GameObject* obj, int particleID) {
    if (!obj) return;
    GRV::Scripts::Core::Projectile* parent = Projectile();
    EmitterSupport::ArmSecondary(*obj, particleID, parent ? parent->weaponOwner() : nullptr,
                                 parent ? parent->owner() : nullptr, this, parent);
}

void ProjectileSpawner::OnDestroyProjectile(GRV::Scripts::Core::Projectile& projectile) {
    hooks_.Detach(projectile);
}

void ProjectileSpawner::OnDespawned() {
    if (cleanWithSpawner) hooks_.DestroyCarried();
}

}  // namespace GRV::Scripts::Core
