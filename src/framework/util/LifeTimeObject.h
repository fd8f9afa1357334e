#pragma once
// Removes a short-lived effect after lifeTime seconds: back to the pool it came from (counting scaled
// time, so pooled effects freeze with the game) or destroyed (counting unscaled time).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Pool.h"

class LifeTimeObject : public Engine::Component, public Engine::IPoolable {
public:
    float lifeTime = 1;
    float currentLifeTime = 0;
    Engine::Ref<Engine::Pool> cachePool;

    void OnSpawned() override;

protected:
    void OnEnable() override { currentLifeTime = lifeTime; }
    void Update() override;
};
