/*
 * Moves, fires and cleans up particle emitters whose particles carry projectiles. Free functions
 * do the work on whatever emitter or projectile they are given, while Hooks keeps one spawner's
 * links to its emitter between calls. A spawner connects once, hears of each attached object
 * through its callback, and disconnects when it goes. Projectiles are tied to their particles by
 * particle id, which arming stores and detaching uses.
 */
#include "combat/weapons/EmitterSupport.h"

#include <algorithm>

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/game_util/GRVUltis.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core::EmitterSupport {

// The parent is changed first because the three local values are relative to it. An emitter named
// as its own parent stays where it hangs and only has its local values reset.
void Reset(Engine::GameObject& emitter, Engine::GameObject* parent, Engine::Vector2 localPosition) {
    if (parent != &emitter) emitter.SetParent(parent, false);
    Engine::Transform& t = emitter.transform();
    t.SetLocalRotation(0);
    t.SetLocalScale(Engine::Vector2::one());
    t.SetLocalPosition(localPosition);
}

void Place(Engine::GameObject& emitter, SpaceMode mode, Engine::GameObject* spawner,
           Engine::GameObject* owner) {
    // A target that is null or the emitter itself changes nothing, since an object cannot hang
    // under itself.
    switch (mode) {
        case SpaceMode::Free:
            emitter.SetParent(nullptr, true);
            break;
        case SpaceMode::Spawner:
            if (spawner && spawner != &emitter) emitter.SetParent(spawner, true);
            break;
        case SpaceMode::Owner:
            if (owner && owner != &emitter) emitter.SetParent(owner, true);
            break;
    }
}

void Fire(Engine::ParticleSystem& emitter) {
    // Only emission stops, so living particles and the projectiles they carry fly on.
    emitter.Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    emitter.Play();
}

void SetLives(Engine::GameObject& object, double lives) {
    Health* health = object.GetComponent<Health>();
    if (!health) return;
    health->MaxHealth = lives;
    health->InitialHealth = lives;
    health->SetCurrentHealth(lives);
}

// With neither weapon nor parent the projectile keeps the damage it has and gets 1 life.
void ArmSecondary(Engine::GameObject& object, int particleID, Weapon* weapon, Character* owner,
                  Engine::EngineObject* spawner, const Projectile* parent) {
    using Constant = GRVUltis::Constant;
    double lives = 1;
    auto* projectile = object.GetComponent<Projectile>();
    if (weapon) {
        // A total below 1 (no such stat) would leave a projectile that no hit can end.
        lives = std::max(1.0, GRVUltis::GetStatValue(weapon, Constant::STAT_LIVES_PROJECTILE_ID));
        if (projectile) {
            projectile->SetDamage(GRVUltis::GetStatValue(weapon, Constant::STAT_DAMAGE_ID));
            projectile->SetKnockBackPower(GRVUltis::GetStatValue(weapon, Constant::STAT_KNOCK_BACK_ID));
        }
    } else if (projectile && parent) {
        // Knock-back is not touched on this path.
        projectile->SetDamage(parent->CacheDamageValue());
    }
    if (projectile) {
        // The id is stored before Init, so it is already in place for anything Init sets off.
        projectile->ParticleID = particleID;
        projectile->Init(owner, weapon, spawner);
    }
    // Runs after Init, so these lives are the ones that stand when the event below is raised.
    SetLives(object, lives);
    // The cast of a null weapon gives null, so the weaponless case needs no test of its own.
    if (auto* projectileWeapon = dynamic_cast<ProjectileWeapon*>(weapon))
        projectileWeapon->OnSpawnProjectileEvent.Invoke(&object);
}

void DestroyCarried(Dovrelle::Emberline::ParticleEventDispatcher* dispatcher,
                    std::vector<Engine::Ref<Engine::GameObject>>& scratch) {
    if (!dispatcher) return;
    // Works on a copied list, because a projectile that ends may detach itself from the dispatcher
    // during the loop. The references are looked up one by one, so an object destroyed by an
    // earlier step is skipped.
    dispatcher->GetAllAttachments(scratch);
    for (size_t i = scratch.size(); i-- > 0;)
        if (Engine::GameObject* object = scratch[i].Get())
            if (object->activeSelf())
                if (auto* projectile = object->GetComponent<Projectile>()) projectile->DestroyObject();
    // Drops the references but keeps the vector's capacity for the next call.
    scratch.clear();
}

// Both searches include inactive children. Connecting again without disconnecting would overwrite
// the listener id, and the first listener could no longer be removed.
void Hooks::Connect(Engine::ParticleSystem& emitter, std::function<void(Engine::GameObject*, int)> onSpawn) {
    dispatcher_ =
        emitter.gameObject().GetComponentInChildren<Dovrelle::Emberline::ParticleEventDispatcher>(true);
    handler_ =
        emitter.gameObject()
            .GetComponentInChildren<Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition>(true);
    if (auto* handler = handler_.Get()) listener_ = handler->OnSpawnObject.AddListener(std::move(onSpawn));
}

void Hooks::Disconnect(Engine::ParticleSystem* emitter, Engine::GameObject& owner) {
    if (auto* handler = handler_.Get()) handler->OnSpawnObject.RemoveListener(listener_);
    // An emitter still below owner is left to owner's own destruction; one already being destroyed
    // is not destroyed twice.
    if (emitter && !emitter->gameObject().IsChildOf(&owner) && !emitter->gameObject().IsBeingDestroyed())
        Engine::GameObject::Destroy(&emitter->gameObject());
}

void Hooks::Detach(Projectile& projectile) {
    // The sign is tested before the cast, which would turn an id of -1 into 4294967295.
    if (auto* dispatcher = dispatcher_.Get(); dispatcher && projectile.ParticleID >= 0)
        dispatcher->RemoveAttachment(uint32_t(projectile.ParticleID), &projectile.gameObject());
}

void Hooks::DestroyCarried() {
    // The qualifier is needed because the member's name hides the free function.
    EmitterSupport::DestroyCarried(dispatcher_.Get(), scratch_);
}

}  // namespace GRV::Scripts::Core::EmitterSupport
