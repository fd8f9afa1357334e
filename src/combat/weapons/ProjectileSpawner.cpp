#include "combat/weapons/ProjectileSpawner.h"

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/EmitterSupport.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

void ProjectileSpawner::Awake() {
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    dispatcher_ = ps->gameObject().GetComponentInChildren<ParticleEventDispatcher>(true);
    handler_ = ps->gameObject().GetComponentInChildren<EH_GameObjectAttachedToPosition>(true);
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get())
        spawnListener_ = handler->OnSpawnObject.AddListener(
            [this](Engine::GameObject* o, int id) { OnSpawnObject(o, id); });
}

void ProjectileSpawner::OnDestroy() {
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get())
        handler->OnSpawnObject.RemoveListener(spawnListener_);
    // An emitter left elsewhere belongs to this projectile all the same.
    if (Engine::ParticleSystem* ps = spawner.Get())
        if (!ps->gameObject().IsChildOf(&gameObject()) && !ps->gameObject().IsBeingDestroyed())
            Engine::GameObject::Destroy(&ps->gameObject());
}

Projectile* ProjectileSpawner::Projectile() {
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
    if (ParticleEventDispatcher* d = dispatcher_.Get(); d && projectile.ParticleID >= 0)
        d->RemoveAttachment(uint32_t(projectile.ParticleID), &projectile.gameObject());
}

void ProjectileSpawner::OnDespawned() {
    if (cleanWithSpawner) EmitterSupport::DestroyCarried(dispatcher_.Get(), scratch_);
}

}  // namespace GRV::Scripts::Core
