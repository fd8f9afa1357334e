#pragma once
// The floating text (damage numbers, pickup amounts) spawned from the pool "Common": it rises 2 units
// over its first second, fades out over its second half-second and then goes back to its pool (or is
// destroyed when it came from none). Spawners set its text and colour after spawning it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

class AnimationText : public Engine::Component, public Engine::IPoolable {
public:
    Engine::Vector2 cachePos;
    float currentTime = 0;  // seconds since enabled, scaled time
    Engine::Ref<Engine::TextRenderer> text;
    Engine::Ref<Engine::SpriteRenderer> sprite;  // optional icon
    Engine::Color cacheColor;
    Engine::Ref<Engine::Pool> cachePool;

    void OnSpawned() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
