#pragma once
// What the projectile emitters share: putting the emitter back at its place before a shot, moving
// it where it fires from, giving a projectile its lives, and ending every projectile its particles
// still carry.

#include <vector>

#include "combat/weapons/SpaceMode.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Dovrelle::Emberline {
class ParticleEventDispatcher;
}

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

}  // namespace GRV::Scripts::Core::EmitterSupport
