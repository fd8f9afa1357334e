#pragma once
// The root of every damage-carrying object a weapon sends out: bullets and arrows riding particles,
// explosions, chain lightning.
//
// A projectile wires its damage objects to its owner, its weapon and the right side, passes them the
// damage and knock-back it is given, counts its lives through its own Health (every hit costs it the
// self-damage of the damage object; at 0 it dies), relays hits, and lives at most lifeTime seconds.
// When it ends it detaches itself from the particle that carried it (which ends that particle) and
// goes back to its pool; handing back an object that is back already does nothing.
//
// Lifecycle: spawned (enabled: damage objects off, lifetime running) -> values set -> Init (damage
// objects on) -> ended by lifetime, death, its emitter or its particle's death -> back in the pool
// (hit callbacks cleared, lifetime stopped). Damage values stay from one use to the next.
//
// Cost: nothing is allocated per spawn, hit or frame once the pool is warm; the damage objects and
// data components below it are collected once, inactive ones included.

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "run/damage/IHeathController.h"

namespace GRV::Scripts::Core {

class Character;
class IDamageBehavior;
class IUpdateData;
class Weapon;

class Projectile : public Engine::Component, public IHeathController, public Engine::IPoolable {
public:
    float lifeTime = 5;         // seconds from enabling until it ends itself
    bool passStatValue = true;  // damage and knock-back reach the damage objects
    // Editor-wired: at the end of Init, on a hit of an actor, when the pool takes it back.
    Engine::CallbackList<> OnReadyProjectileListener;
    Engine::CallbackList<> OnImpactListener;
    Engine::CallbackList<> OnDespawnProjectileListener;
    // Raised when it dies (lives used up).
    Engine::CallbackList<Projectile*> OnDeathProjectileEvent;
    // Raised when it hits an actor (target, damage object); cleared when it is despawned.
    Engine::CallbackList<Character*, IDamageBehavior*> OnImpactTargetCallback;
    // The id of the particle that carries it; -1 for one carried by none.
    int ParticleID = 0;

    Weapon* weaponOwner() const { return weaponOwner_.Get(); }
    Character* owner() const { return owner_.Get(); }
    // What emitted it: a weapon or spawner (IProjectileSpawner), a scene object, anything else.
    Engine::EngineObject* Spawner() const { return spawner_.Get(); }
    double CacheDamageValue() const { return cacheDamageValue_; }
    // Every damage object on it and below it, inactive ones included.
    const std::vector<IDamageBehavior*>& CacheDamageAble();

    virtual void SetProjectileLifeTime(float duration) { lifeTime = duration; }  // from the next enabling
    // lifeTime = seconds, and a life already counting has seconds left from now.
    void RestartLifeTime(float seconds) {
        lifeTime = seconds;
        if (lifeRunning_) lifeLeft_ = seconds;
    }
    virtual void SetDamage(double damage);
    virtual void SetKnockBackPower(double power);
    virtual void SetRangeDamage(double range) {}
    // Called by whoever spawned it, after the values and the particle id are set. spawner none: the
    // weapon's object.
    virtual void Init(Character* characterOwner, Weapon* weaponOwner, Engine::EngineObject* spawner);
    // End it now: detach from the carrying particle, then hand it back.
    virtual void DestroyObject();
    // Hand the object back without detaching (its pool, else destroyed).
    void DespawnProjectile();

    // Its Health tells it of deaths, revivals and changes.
    void OnDeath() override;
    void OnRevive() override {}
    void OnChangeHeath(double before, double after, Character* characterCause, Weapon* weaponCause) override {
    }

    // Pool notices: remember the pool and bring a used-up projectile back to life; on return, clear
    // the hit callbacks and stop the lifetime.
    void OnSpawned() override;
    void OnDespawned() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CollectParts();
    void OnDamageableHit(IDamageBehavior* damage);

    Engine::Ref<Weapon> weaponOwner_;
    Engine::Ref<Character> owner_;
    Engine::Ref<Engine::EngineObject> spawner_;
    double cacheDamageValue_ = 0;
    Engine::Ref<Engine::Pool> cachePool;
    float lifeLeft_ = 0;
    bool lifeRunning_ = false;
    bool listening_ = false;  // hits are relayed while enabled
    bool partsCollected_ = false;
    std::vector<IDamageBehavior*> damages;
    std::vector<IUpdateData*> updateDataControllers;
};

}  // namespace GRV::Scripts::Core
