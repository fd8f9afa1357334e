/*
 * Keeps a ring of ghost renderers and, at each interval, dresses the next one as the source sprite
 * and starts its fade. Initialize must have filled the ring before Update does anything.
 */
#include "framework/util/SpriteTrail.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

void SpriteTrail::Initialize(bool overwrite) {
    // A filled ring is kept unless overwrite is set, so a changed maximumGhosts needs overwrite to
    // take effect.
    if (!pool.empty() && !overwrite) return;
    DestroyGhosts();
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    nextSpawnTime = Engine::Time::time() + spawnInterval;
    poolIndex = 0;
    for (int i = 0; i < maximumGhosts; ++i) {
        Engine::GameObject* ghost = Engine::GameObject::Create(gameObject().name() + " Ghost");
        pool.emplace_back(ghost->AddComponent<Engine::SpriteRenderer>());
        ghost->SetActive(false);
    }
}

void SpriteTrail::Update() {
    if (!ghostingEnabled || pool.empty() || Engine::Time::time() < nextSpawnTime) return;
    Engine::SpriteRenderer* ghost = pool[size_t(poolIndex)].Get();
    if (ghost) {
        Engine::GameObject& object = ghost->gameObject();
        // Under the source, the neutral local values below copy its placement; detaching later
        // keeps the world transform.
        object.SetParent(&gameObject(), false);
        if (spriteRenderer) {
            ghost->sprite = spriteRenderer->sprite;
            ghost->flipX = spriteRenderer->flipX;
            ghost->flipY = spriteRenderer->flipY;
            ghost->SetSortingLayerName(spriteRenderer->sortingLayerName());
            ghost->sortingOrder = spriteRenderer->sortingOrder - (sortWithDistanceOnly ? 0 : 1);
        }
        ghost->color = color;
        object.transform().SetLocalPosition({0, 0});
        object.transform().SetLocalZ(zOffset);
        object.transform().SetLocalRotation(0);
        object.transform().SetLocalScale({1, 1});
        // With the defaults a ghost returns after 10 / 30 = 0.33 s, before its 0.5 s fade ends, so
        // the old fade must be stopped first.
        Engine::Tween::KillTarget(ghost);
        // The fade may outlast the ghost, so its callbacks test a handle rather than use a raw
        // pointer.
        Engine::Ref<Engine::SpriteRenderer> ref = ghost;
        Engine::Tween::ToAlpha([ref] { return ref ? ref->color : Engine::Color{}; },
                               [ref](Engine::Color c) {
                                   if (ref) ref->color = c;
                               },
                               0, fadeDuration)
            .SetTarget(ghost);
        object.SetParent(nullptr, true);
        object.SetActive(true);
    }
    // The ring moves on even when this ghost was gone, so one dead slot cannot stall the trail.
    poolIndex = (poolIndex + 1) % int(pool.size());
    nextSpawnTime = Engine::Time::time() + spawnInterval;
}

void SpriteTrail::DestroyGhosts() {
    for (const auto& ghost : pool)
        if (ghost) Engine::GameObject::Destroy(&ghost->gameObject());
    pool.clear();
}

void SpriteTrail::OnDestroy() {
    // Shown ghosts have no parent and would not go with this object.
    DestroyGhosts();
}
