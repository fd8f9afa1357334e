#pragma once
// An emitter mounted on a projectile: secondary projectiles (splinters, sparks) fired when an event
// of the projectile calls Spawn. Each one takes its damage, knock-back and lives from the stat
// totals of the parent projectile's weapon, not from that weapon's current damage field; the
// projectile of a skill, which has no weapon, passes on its own damage and 1 life.
//
// Spawn puts the emitter back under this object (at cacheLocalpos, unturned, scale 1), moves it by
// spaceMode (Free: scene root, Spawner: this object, Owner: the projectile's owner actor) and plays
// it. With cleanWithSpawner, the parent going back to its pool ends every projectile the emitter
// still carries.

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

class ProjectileSpawner : public Engine::Component, public IProjectileSpawner, public Engine::IPoolable {
public:
    SpaceMode spaceMode = SpaceMode::Free;  // Owner: under the owner actor of its projectile
    Engine::Ref<Engine::ParticleSystem> spawner;
    bool cleanWithSpawner = false;
    Engine::Vector2 cacheLocalpos;  // authored
    double RangeDamage = 0;

    // The projectile on this object, taken on first use.
    GRV::Scripts::Core::Projectile* Projectile();
    // The emitter's start speed becomes speed.
    void SpeedProjectile(float speed);
    void Spawn();
    void OnSpawnObject(Engine::GameObject* obj, int particleID);
    // A secondary projectile ends itself: detach it from its particle.
    void OnDestroyProjectile(GRV::Scripts::Core::Projectile& projectile) override;

    void OnSpawned() override {}
    void OnDespawned() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<GRV::Scripts::Core::Projectile> projectile_;
    bool projectileTaken_ = false;
    EmitterSupport::Hooks hooks_;
};

}  // namespace GRV::Scripts::Core
