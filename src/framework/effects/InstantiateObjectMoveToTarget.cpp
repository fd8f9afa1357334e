/*
 * Spawns a pooled object, tweens it towards a target and reports how long it stays out. Play
 * stores the instance in instanceObject, which Step polls and Stop uses to end the move and give
 * the object back.
 */
#include "framework/effects/InstantiateObjectMoveToTarget.h"

#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "framework/util/GameObjectExtensions.h"

namespace ZentrikEngine {

ENGINE_REGISTER_TYPE(InstantiateObjectMoveToTarget);

void InstantiateObjectMoveToTarget::Play(Engine::FeedbackPlayer& player, Engine::Vector2, float) {
    const Engine::Template* prefab = Engine::Template::Find(Prefab);
    if (!prefab) {
        Engine::Log::Warning("InstantiateObjectMoveToTarget on " + player.gameObject().name() +
                             ": no template named \"" + Prefab + "\"");
        return;
    }
    Engine::GameObject* spawned = GameObjectExtensions::SpawnFromPool(*prefab, PoolName, cachePool, 10);
    // Stored before the null check, so a failed spawn also clears the previous instance and Step
    // reports the end.
    instanceObject = spawned;
    if (!spawned) return;
    spawned->transform().SetPosition(player.transform().position());
    if (Engine::GameObject* t = target.Get())
        Engine::Tween::Move(spawned->transform(), t->transform().position(), time);
}

// Lasts until the instance is inactive or destroyed, not until the move ends.
bool InstantiateObjectMoveToTarget::Step(Engine::FeedbackPlayer&, float) {
    Engine::GameObject* o = instanceObject.Get();
    return o && o->activeInHierarchy();
}

void InstantiateObjectMoveToTarget::Stop(Engine::FeedbackPlayer& player) {
    FeedbackStep::Stop(player);
    Engine::GameObject* o = instanceObject.Get();
    if (!o || !o->activeInHierarchy()) return;
    // Ended before the despawn, or the tween could go on moving an object already back in its
    // pool.
    Engine::Tween::KillTarget(o);
    if (Engine::Pool* pool = cachePool.Get())
        pool->Despawn(o);
    else if (Engine::Pool* own = Engine::Pool::PoolOf(o))
        own->Despawn(o);
    else
        Engine::GameObject::Destroy(o);
}

}  // namespace ZentrikEngine
