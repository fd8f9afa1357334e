#pragma once
// A ranged weapon: it does not move its bullets itself. Its emitter (a particle system with a
// particle-event dispatcher and a pooled-object spawner on the same object) emits particles, the
// spawner gives each new particle a pooled projectile, and the weapon then sets that projectile's
// damage, range, lives, owner and facing (OnSpawnObject).
//
// At every shot the emitter is put back under the weapon (unturned, scale 1, at its remembered
// local position) and then moved by spaceParentMode: Free to the scene root (its particles stay
// where they were emitted), Spawner under the weapon, Owner under the owning actor. The weapon's x
// scale and world rotation at the shot are remembered: every projectile of that shot faces the way
// the weapon faced then, even if it has turned since.
//
// Projectiles outlive their shot. Stopping the weapon while the run is Playing leaves them flying;
// stopping it in any other run state (a day won, a box open) puts the emitter back and returns
// every projectile it carries to its pool. With cleanWithSpawner, handing the weapon back to its
// pool ends every projectile it still carries.
//
// Cost per projectile: one pool spawn and a few field writes; nothing is allocated once the pool is
// warm.

#include <vector>

#include "combat/projectiles/IProjectileSpawner.h"
#include "combat/weapons/SpaceMode.h"
#include "combat/weapons/Weapon.h"
#include "engine/CallbackList.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {
class ParticleSystem;
}

namespace Dovrelle::Emberline {
class ParticleEventDispatcher;
namespace Examples {
class EH_GameObjectAttachedToPosition;
}
}  // namespace Dovrelle::Emberline

namespace GRV::Scripts::Core {

class Projectile;

class ProjectileWeapon : public Weapon, public IProjectileSpawner {
public:
    Engine::Ref<Engine::ParticleSystem> spawner;  // the emitter whose particles carry the projectiles
    bool cleanWithSpawner = false;
    SpaceMode spaceParentMode = SpaceMode::Free;
    bool setupStatProjectileSpeed = true;  // the projectile-speed stat sets the emitter's start speed
    Engine::Vector2 cacheLocalpos;         // the emitter's local position under the weapon (on creation)
    int livesProjectile = 1;
    double RangeDamage = 0;  // area range given to each projectile when above 0
    // Each new projectile object; each projectile object of this weapon that ends itself.
    Engine::CallbackList<Engine::GameObject*> OnSpawnProjectileEvent;
    Engine::CallbackList<Engine::GameObject*> OnDeSpawnProjectileEvent;
    float cacheScale = 1;     // the weapon's local x scale at its last attack
    float cacheRotation = 0;  // the weapon's world rotation at its last attack

    // The dispatcher on the emitter, taken on first use.
    Dovrelle::Emberline::ParticleEventDispatcher* ParticleEventDispatcher();

    void SpeedProjectile(float speed) override;
    void SetLivesProjectile(int lives) override { livesProjectile = lives; }
    void SetDamage(double damage) override { Weapon::SetDamage(damage); }
    void SetRangeDamage(double range) override { RangeDamage = range; }
    void StopWeaponRequest() override;

    // The emitter's spawner has just attached obj to the new particle particleID.
    void OnSpawnObject(Engine::GameObject* obj, int particleID);
    // A projectile of this weapon ends itself: detach it from its particle (which ends the particle).
    void OnDestroyProjectile(Projectile& projectile) override;

    void OnDespawned() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Attack() override;

private:
    void ResetEmitter();

    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> dispatcher_;
    bool dispatcherTaken_ = false;
    Engine::Ref<Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition> handler_;
    uint32_t spawnListener_ = 0;
    std::vector<Engine::Ref<Engine::GameObject>> scratch_;
};

}  // namespace GRV::Scripts::Core
