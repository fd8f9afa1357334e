/*
 * Ties pooled objects to particle ids: Birth spawns and attaches, Death and ClearAll read the
 * attachments back, detach them and hand the objects to ReturnObject. The dispatcher holds the
 * attachments, so nothing here lists the live objects. scratch_ is a working buffer shared by
 * Death and UpdateRotation2D, which both empty it when their walk is done.
 */
#include "combat/particles/EH_GameObjectAttachedToPosition.h"

#include <cmath>

#include "combat/projectiles/Projectile.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/util/GameObjectExtensions.h"

namespace Dovrelle::Emberline::Examples {

using GRV::Scripts::Core::GRVUltis;

void EH_GameObjectAttachedToPosition::Awake() {
    if (!autoRegister) return;
    Dispatcher = GetComponent<ParticleEventDispatcher>();
    if (ParticleEventDispatcher* d = Dispatcher.Get()) {
        birthId_ = d->birthCallback.AddListener([this](ParticleBirthInfo& info) { Birth(info); });
        deathId_ = d->deathCallback.AddListener([this](ParticleDeathInfo& info) { Death(info); });
    }
}

// Both listeners capture this, so they must leave the dispatcher before this component goes. The
// ids are meaningful only after Awake registered them, hence the same autoRegister test.
void EH_GameObjectAttachedToPosition::OnDestroy() {
    if (!autoRegister || GameObjectExtensions::IsDestroyed(Dispatcher)) return;
    Dispatcher->birthCallback.RemoveListener(birthId_);
    Dispatcher->deathCallback.RemoveListener(deathId_);
}

void EH_GameObjectAttachedToPosition::Birth(ParticleBirthInfo& info) {
    if (!prefab) {
        // Birth runs for every particle, so the flag limits the warning to one per component.
        if (!warnedNoPrefab_)
            Engine::Log::Warning("EH_GameObjectAttachedToPosition on '", gameObject().name(),
                                 "' has no template to spawn");
        warnedNoPrefab_ = true;
        return;
    }
    Engine::GameObject* object = GameObjectExtensions::SpawnFromPool(
        *prefab, GRVUltis::Constant::GetPoolNameFromEnum(poolSpawn), pool_, 10, nullptr);
    if (!object || !info.dispatcher) return;
    info.dispatcher->AddPositionAttachment(info.particleID, object, offset, alignToTravel && !mode2D);
    // Listeners are told after the attachment is made, so they can already find the object under
    // this particle id.
    OnSpawnObject.Invoke(object, int(info.particleID));
}

void EH_GameObjectAttachedToPosition::Death(ParticleDeathInfo& info) {
    ParticleEventDispatcher* d = info.dispatcher;
    if (!d || !d->GetAttachments(info.particleID, scratch_)) return;
    d->RemoveAllAttachments(info.particleID);
    // The list is emptied first, so nothing a returned object does can change what is walked here.
    for (const Engine::Ref<Engine::GameObject>& ref : scratch_) {
        Engine::GameObject* object = ref.Get();
        // An object that went inactive during the flight is skipped here, while ClearAll returns
        // it as well.
        if (object && object->activeSelf()) ReturnObject(*object);
    }
    scratch_.clear();
}

void EH_GameObjectAttachedToPosition::ClearAll() {
    // Looked up afresh instead of read from Dispatcher, which Awake fills only with autoRegister.
    ParticleEventDispatcher* d = GetComponent<ParticleEventDispatcher>();
    if (!d) return;
    // A local list, so that a Death raised while objects are being returned can use scratch_
    // without disturbing this walk.
    std::vector<Engine::Ref<Engine::GameObject>> all;
    d->GetAllAttachments(all);
    for (const Engine::Ref<Engine::GameObject>& ref : all)
        if (Engine::GameObject* object = ref.Get()) ReturnObject(*object);
    d->RemoveAllAttachments();
}

void EH_GameObjectAttachedToPosition::UpdateRotation2D(ParticleConditionalInfo& info) {
    if (!info.dispatcher || !info.particles) return;
    if (!info.dispatcher->GetAttachments(info.particleID, scratch_)) return;
    const Engine::Vector3 v = (*info.particles)[size_t(info.index)].velocity;
    const float angle = std::atan2(v.y, v.x) * Engine::Rad2Deg;
    for (const Engine::Ref<Engine::GameObject>& ref : scratch_) {
        Engine::GameObject* object = ref.Get();
        if (!object) continue;
        // For velocity (-1, 0) the angle is 180; a mirrored object gets 360, which leaves it
        // upright because its negative x scale already faces it left.
        object->transform().SetRotation(object->transform().localScale().x < 0 ? angle + 180.0f : angle);
    }
    scratch_.clear();
}

void EH_GameObjectAttachedToPosition::ReturnObject(Engine::GameObject& object) {
    if (object.IsBeingDestroyed()) return;
    // Tested before the pool, since a pooled projectile would pass both tests and has to go
    // through its own ending.
    if (auto* projectile = object.GetComponent<GRV::Scripts::Core::Projectile>()) {
        projectile->DespawnProjectile();
        return;
    }
    if (Engine::Pool* pool = Engine::Pool::PoolOf(&object)) {
        pool->Despawn(&object);  // nothing for an object that is back already
        return;
    }
    Engine::GameObject::Destroy(&object);
}

}  // namespace Dovrelle::Emberline::Examples
