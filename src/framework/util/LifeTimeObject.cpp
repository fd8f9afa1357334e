/*
 * Counts down each frame and removes the object, using the pool noted at spawn.
 */
#include "framework/util/LifeTimeObject.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void LifeTimeObject::OnSpawned() {
    cachePool = Engine::Pool::PoolOf(&gameObject());
}

void LifeTimeObject::Update() {
    // A lifeTime of 0 or less therefore means no removal here.
    if (currentLifeTime <= 0) return;
    currentLifeTime -= cachePool ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
    if (currentLifeTime > 0) return;
    if (cachePool)
        cachePool->Despawn(&gameObject());
    else
        Engine::GameObject::Destroy(&gameObject());
}
