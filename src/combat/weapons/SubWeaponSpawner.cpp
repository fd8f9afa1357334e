/*
 * Fires a secondary emitter and arms what it emits. Awake hooks the particle system's spawn event
 * and records its parent and local position, which Spawn needs to put the emitter back before
 * placing and firing it. Each spawned object then passes through OnSpawnObject, which arms it with
 * the weapon and its owner.
 */
#include "combat/weapons/SubWeaponSpawner.h"

#include "combat/projectiles/Projectile.h"
#include "combat/weapons/EmitterSupport.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace GRV::Scripts::Core {

void SubWeaponSpawner::Awake() {
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    hooks_.Connect(*ps, [this](Engine::GameObject* o, int id) { OnSpawnObject(o, id); });
    cacheParent = ps->gameObject().parent();
    cacheLocalpos = ps->transform().localPosition();
}

void SubWeaponSpawner::OnDestroy() {
    hooks_.Disconnect(spawner.Get(), gameObject());
}

Weapon* SubWeaponSpawner::Weapon() {
    // The flag, not the pointer, marks the lookup as done, so an object without a weapon is
    // searched only once.
    if (!weaponTaken_) {
        weapon_ = GetComponent<GRV::Scripts::Core::Weapon>();
        weaponTaken_ = true;
    }
    return weapon_.Get();
}

void SubWeaponSpawner::Spawn() {
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    Engine::GameObject* parent = cacheParent.Get();
    // When the recorded parent is gone, or there was none, the emitter goes under this object.
    EmitterSupport::Reset(ps->gameObject(), parent ? parent : &gameObject(), cacheLocalpos);
    GRV::Scripts::Core::Weapon* w = Weapon();
    EmitterSupport::Place(ps->gameObject(), spaceMode, &gameObject(), w ? &w->gameObject() : nullptr);
    EmitterSupport::Fire(*ps);
}

void SubWeaponSpawner::OnSpawnObject(Engine::GameObject* obj, int particleID) {
    if (!obj) return;
    GRV::Scripts::Core::Weapon* w = Weapon();
    EmitterSupport::ArmSecondary(*obj, particleID, w, w ? w->Owner() : nullptr, this, nullptr);
}

void SubWeaponSpawner::OnDestroyProjectile(Projectile& projectile) {
    hooks_.Detach(projectile);
}

void SubWeaponSpawner::OnDespawned() {
    if (cleanWithSpawner) hooks_.DestroyCarried();
}

}  // namespace GRV::Scripts::Core
