/*
 * Turns each attack into an emitter shot and sets up the projectiles that shot produces. Attack
 * places the emitter, notes how the weapon faces and fires; the emitter's handler then calls
 * OnSpawnObject for each object it attaches, which copies the noted facing and the weapon's
 * current stats onto it. A projectile that ends itself comes back through OnDestroyProjectile,
 * which detaches it from its particle. Stopping outside a running game, despawning and destruction
 * are the ways the weapon itself clears what is still flying.
 */
#include "combat/weapons/ProjectileWeapon.h"

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/EmitterSupport.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "run/core/GameState.h"

namespace GRV::Scripts::Core {

using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

namespace {

bool RunIsPlaying() {
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // Also false while the register or its game state is missing, so a stop at such a moment
    // clears the projectiles.
    return reg && reg->gameState && reg->gameState->Value() == GameState::Playing;
}

}  // namespace

void ProjectileWeapon::Awake() {
    Weapon::Awake();
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    // Read before any shot moves the emitter, since ResetEmitter returns it to this spot each
    // time.
    cacheLocalpos = ps->transform().localPosition();
    handler_ = ps->GetComponent<EH_GameObjectAttachedToPosition>();
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get())
        spawnListener_ = handler->OnSpawnObject.AddListener(
            [this](Engine::GameObject* o, int id) { OnSpawnObject(o, id); });
}

void ProjectileWeapon::OnDestroy() {
    // Projectiles would stand still where their particles vanished: they go back to their pool.
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get()) {
        // The listener captures this weapon, so it must be removed before the weapon is gone.
        handler->OnSpawnObject.RemoveListener(spawnListener_);
        handler->ClearAll();
    }
    // An emitter left at the scene root or under the owner belongs to the weapon all the same.
    if (Engine::ParticleSystem* ps = spawner.Get())
        if (!ps->gameObject().IsChildOf(&gameObject()) && !ps->gameObject().IsBeingDestroyed())
            Engine::GameObject::Destroy(&ps->gameObject());
    Weapon::OnDestroy();
}

Dovrelle::Emberline::ParticleEventDispatcher* ProjectileWeapon::ParticleEventDispatcher() {
    // A missing dispatcher is remembered too: after the first call the emitter is not searched
    // again, even if spawner changes.
    if (!dispatcherTaken_) {
        if (Engine::ParticleSystem* ps = spawner.Get())
            dispatcher_ = ps->GetComponent<Dovrelle::Emberline::ParticleEventDispatcher>();
        dispatcherTaken_ = true;
    }
    return dispatcher_.Get();
}

void ProjectileWeapon::ResetEmitter() {
    if (Engine::ParticleSystem* ps = spawner.Get())
        EmitterSupport::Reset(ps->gameObject(), &gameObject(), cacheLocalpos);
}

void ProjectileWeapon::Attack() {
    Weapon::Attack();
    Engine::ParticleSystem* ps = spawner.Get();
    if (!ps) return;
    ResetEmitter();
    Character* character = Owner();
    EmitterSupport::Place(ps->gameObject(), spaceParentMode, &gameObject(),
                          character ? &character->gameObject() : nullptr);
    // Noted before Fire, so that OnSpawnObject finds the facing of this shot and not of the last
    // one.
    cacheScale = transform().localScale().x;
    cacheRotation = transform().rotation();
    EmitterSupport::Fire(*ps);
}

void ProjectileWeapon::OnSpawnObject(Engine::GameObject* obj, int particleID) {
    if (!obj) return;
    // The bullet faces the way the weapon faced at the shot: its template's x scale, negated for a
    // shot facing left. A pooled bullet may come back mirrored from an earlier shot.
    Engine::Transform& t = obj->transform();
    float builtX = 1;
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get())
        if (handler->prefab)
            if (Engine::Pool* pool = Engine::Pool::PoolOf(obj)) builtX = pool->BuiltScale(*handler->prefab).x;
    // The sign is put on the template's scale, not on the current one: with a built scale of 0.8,
    // a left-facing shot gives -0.8 however the pooled bullet came back. Negating the current
    // scale would turn a mirrored bullet the wrong way. The y scale is left alone.
    t.SetLocalScale({cacheScale < 0 ? -builtX : builtX, t.localScale().y});
    t.SetRotation(cacheRotation);

    auto* projectile = obj->GetComponent<Projectile>();
    if (projectile) {
        // Damage, particle id and range are written before Init, so Init runs on a projectile
        // already set for this shot. A RangeDamage of 0 leaves the projectile's own range as it
        // is.
        projectile->SetDamage(CurrentDamage);
        projectile->ParticleID = particleID;
        if (RangeDamage > 0) projectile->SetRangeDamage(RangeDamage);
        projectile->Init(Owner(), this, this);
    }
    // Outside the test above, so an object without a Projectile still gets its lives.
    EmitterSupport::SetLives(*obj, livesProjectile);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("projectile_spawn", {{"weapon", WeaponID()},
                                                  {"projectile", obj->name()},
                                                  {"particle", particleID},
                                                  {"damage", CurrentDamage},
                                                  {"lives", livesProjectile}});
    OnSpawnProjectileEvent.Invoke(obj);
}

void ProjectileWeapon::OnDestroyProjectile(Projectile& projectile) {
    // A negative id means there is no particle to detach from. It must be caught before the cast,
    // which would turn -1 into 4294967295. The despawn event is raised either way.
    if (auto* dispatcher = ParticleEventDispatcher(); dispatcher && projectile.ParticleID >= 0)
        dispatcher->RemoveAttachment(uint32_t(projectile.ParticleID), &projectile.gameObject());
    OnDeSpawnProjectileEvent.Invoke(&projectile.gameObject());
}

void ProjectileWeapon::StopWeaponRequest() {
    Weapon::StopWeaponRequest();
    if (RunIsPlaying()) return;  // flying projectiles stay while the run goes on
    ResetEmitter();
    if (EH_GameObjectAttachedToPosition* handler = handler_.Get()) handler->ClearAll();
}

void ProjectileWeapon::SpeedProjectile(float speed) {
    // With the flag off, the emitter keeps the start speed it was built with, whatever the stat
    // says.
    if (!setupStatProjectileSpeed) return;
    if (Engine::ParticleSystem* ps = spawner.Get()) ps->main.startSpeed = speed;
}

void ProjectileWeapon::OnDespawned() {
    Weapon::OnDespawned();
    if (cleanWithSpawner) EmitterSupport::DestroyCarried(ParticleEventDispatcher(), scratch_);
}

}  // namespace GRV::Scripts::Core
