#pragma once
// What the projectile emitters share: putting the emitter back at its place before a shot, moving
// it where it fires from, giving a projectile its lives, and ending every projectile its particles
// still carry.

#include <cstdint>
#include <functional>
#include <vector>

#include "combat/weapons/SpaceMode.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Dovrelle::Emberline {
class ParticleEventDispatcher;
namespace Examples {
class EH_GameObjectAttachedToPosition;
}
}  // namespace Dovrelle::Emberline

namespace Engine {
class EngineObject;
class ParticleSystem;
}  // namespace Engine

namespace GRV::Scripts::Core {
class Character;
class Projectile;
class Weapon;
}  // namespace GRV::Scripts::Core

namespace GRV::Scripts::Core::EmitterSupport {

// Under parent, unturned, at scale 1, at localPosition.
void Reset(Engine::GameObject& emitter, Engine::GameObject* parent, Engine::Vector2 localPosition);
// Free: to the scene root; Spawner: under spawner; Owner: under owner (none: left where it is).
// The emitter keeps its world placement.
void Place(Engine::GameObject& emitter, SpaceMode mode, Engine::GameObject* spawner,
           Engine::GameObject* owner);
// Play the emitter from the start of its duration: a shot fired while the last one still emits
// gets bursts of its own (particles in flight stay).
void Fire(Engine::ParticleSystem& emitter);
// Maximum, initial and current health of the object's Health (when it has one) become lives.
void SetLives(Engine::GameObject& object, double lives);
// Arms a secondary projectile (one a spawner on a projectile or a weapon emits): with a weapon, its
// damage, knock-back and lives are the weapon's stat totals (lives at least 1); without one (a skill's
// projectile), the parent projectile's damage and 1 life. Then the particle id and Init with owner, weapon
// and spawner; a projectile weapon's OnSpawnProjectileEvent hears of it.
void ArmSecondary(Engine::GameObject& object, int particleID, Weapon* weapon, Character* owner,
                  Engine::EngineObject* spawner, const Projectile* parent);
// DestroyObject on the projectile of every active object attached to the dispatcher's particles,
// last to first (one already back in its pool is left alone); scratch is the caller's reused list.
void DestroyCarried(Dovrelle::Emberline::ParticleEventDispatcher* dispatcher,
                    std::vector<Engine::Ref<Engine::GameObject>>& scratch);

// What a spawner mounted on a projectile or a weapon holds of its emitter: the dispatcher that
// carries the emitted projectiles and the attachment handler whose spawn notices it hears.
class Hooks {
public:
    // Finds both below the emitter and hears each projectile the handler attaches.
    void Connect(Engine::ParticleSystem& emitter, std::function<void(Engine::GameObject*, int)> onSpawn);
    // Stops hearing; an emitter that a shot left outside owner goes with owner all the same.
    void Disconnect(Engine::ParticleSystem* emitter, Engine::GameObject& owner);
    // A projectile that ends itself leaves its particle.
    void Detach(Projectile& projectile);
    // Ends every projectile the emitter still carries.
    void DestroyCarried();

private:
    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> dispatcher_;
    Engine::Ref<Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition> handler_;
    uint32_t listener_ = 0;
    std::vector<Engine::Ref<Engine::GameObject>> scratch_;
};

}  // namespace GRV::Scripts::Core::EmitterSupport
