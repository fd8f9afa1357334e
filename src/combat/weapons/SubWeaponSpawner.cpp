#include "combat/weapons/SubWeaponSpawner.h"

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/EmitterSupport.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace GRV::Scripts::Core {

using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

void SubWeaponSpawner::Awake() {
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    dispatcher_ = ps->gameObject().GetComponentInChildren<ParticleEventDispatcher>(true);
    handler_ = ps->gameObject().GetComponentInChildren<EH_GameObjectAttachedToPosition>(true);
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get())
        spawnListener_ = handler->OnSpawnObject.AddListener(
            [this](Engine::GameObject* o, int id) { OnSpawnObject(o, id); });
    cacheParent = ps->gameObject().parent();
    cacheLocalpos = ps->transform().localPosition();
}

void SubWeaponSpawner::OnDestroy() {
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get())
        handler->OnSpawnObject.RemoveListener(spawnListener_);
    if (Engine::ParticleSystem* ps = spawner.Get())
        if (!ps->gameObject().IsChildOf(&gameObject()) && !ps->gameObject().IsBeingDestroyed())
            Engine::GameObject::Destroy(&ps->gameObject());
}

Weapon* SubWeaponSpawner::Weapon() {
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
    if (ParticleEventDispatcher* d = dispatcher_.Get(); d && projectile.ParticleID >= 0)
        d->RemoveAttachment(uint32_t(projectile.ParticleID), &projectile.gameObject());
}

void SubWeaponSpawner::OnDespawned() {
    if (cleanWithSpawner) EmitterSupport::DestroyCarried(dispatcher_.Get(), scratch_);
}

}  // namespace GRV::Scripts::Core
