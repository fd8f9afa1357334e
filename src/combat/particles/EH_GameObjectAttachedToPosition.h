#pragma once
// Gives every newborn particle of the dispatcher on the same object an object from a named pool,
// pinned to the particle, tells OnSpawnObject about it, and returns it to its pool when the particle
// dies. Projectile weapons fly their projectiles this way; drops scatter their coins with it.
//
// Returning goes three ways: a projectile ends itself (DespawnProjectile), an object a pool made
// goes back to that pool, anything else is destroyed. Returning an object that is already back in
// its pool does nothing, so ClearAll may return inactive objects safely.

#include <vector>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "framework/game_util/GRVUltisConstant.h"

namespace Dovrelle::Emberline::Examples {

class EH_GameObjectAttachedToPosition : public Engine::Component {
public:
    using PoolEnum = GRV::Scripts::Core::GRVUltis::Constant::PoolEnum;

    bool autoRegister = false;  // hook Birth and Death into the dispatcher when created
    PoolEnum poolSpawn = PoolEnum::POOL_BULLET;
    const Engine::Template* prefab = nullptr;  // replaced by some skills before each attack
    Engine::Vector3 offset;
    bool alignToTravel = true;  // turn spawned objects to face their particle's travel
    bool mode2D = false;        // no alignment on attach; UpdateRotation2D turns them
    // Every object spawned for a particle, with the particle's id.
    Engine::CallbackList<Engine::GameObject*, int> OnSpawnObject;
    Engine::Ref<ParticleEventDispatcher> Dispatcher;

    void Birth(ParticleBirthInfo& info);
    void Death(ParticleDeathInfo& info);
    // Return every attached object of the dispatcher (active or not) and detach them all; the
    // particles fly on without their objects.
    void ClearAll();
    // A trigger handler: turn the particle's objects about z to its direction of travel (half a turn
    // more for a mirrored object).
    void UpdateRotation2D(ParticleConditionalInfo& info);

    // Back to where the object came from: a projectile ends itself, a pooled object returns to its
    // pool, anything else is destroyed.
    static void ReturnObject(Engine::GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ParticleBirthEvent::Id birthId_ = 0;
    ParticleDeathEvent::Id deathId_ = 0;
    Engine::Ref<Engine::Pool> pool_;
    bool warnedNoPrefab_ = false;
    std::vector<Engine::Ref<Engine::GameObject>> scratch_;
};

}  // namespace Dovrelle::Emberline::Examples
