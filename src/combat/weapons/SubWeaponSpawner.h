#pragma once
// An emitter mounted on a weapon object besides its main one: projectiles fired when an event of
// the weapon calls Spawn, each taking damage, knock-back and lives from the weapon's stat totals.
//
// Spawn puts the emitter back under the parent it had on creation (at its local position then,
// unturned, scale 1), moves it by spaceMode (Free: scene root, Spawner: this object, Owner: the
// weapon's object) and plays it. With cleanWithSpawner, the weapon going back to its pool ends
// every projectile the emitter still carries.

#include <vector>

#include "combat/projectiles/IProjectileSpawner.h"
#include "combat/weapons/EmitterSupport.h"
#include "combat/weapons/SpaceMode.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Pool.h"

namespace Engine {
class ParticleSystem;
}

namespace GRV::Scripts::Core {

class Projectile;
class Weapon;

class SubWeaponSpawner : public Engine::Component, public IProjectileSpawner, public Engine::IPoolable {
public:
    SpaceMode spaceMode = SpaceMode::Free;  // Owner: under the weapon
    Engine::Ref<Engine::ParticleSystem> spawner;
    bool cleanWithSpawner = false;
    Engine::Vector2 cacheLocalpos;  // the emitter's local position, taken on creation

    // The weapon on this object, taken on first use.
    GRV::Scripts::Core::Weapon* Weapon();
    void Spawn();
    void OnSpawnObject(Engine::GameObject* obj, int particleID);
    void OnDestroyProjectile(Projectile& projectile) override;

    void OnSpawned() override {}
    void OnDespawned() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<GRV::Scripts::Core::Weapon> weapon_;
    bool weaponTaken_ = false;
    Engine::Ref<Engine::GameObject> cacheParent;
    EmitterSupport::Hooks hooks_;
};

}  // namespace GRV::Scripts::Core
