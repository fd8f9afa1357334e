/*
 * Counts an interval down and, when it runs out, casts one ray into a preallocated array and
 * passes each hit's collider to the inherited Colliding.
 */
#include "run/damage/DamageOnRaycast.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace GRV::Scripts::Core {

void DamageOnRaycast::SetRaycastCount(int count) {
    count = std::max(count, 0);
    if (count == raycastCount) return;
    raycastCount = count;
    raycastTarget.assign(size_t(count), {});
    hitCount = 0;
}

void DamageOnRaycast::OnEnable() {
    // Above 0 because Update takes 0 or less as stopped.
    currentTime = 0.001f;
    raycastTarget.assign(size_t(raycastCount), {});
    hitCount = 0;
}

void DamageOnRaycast::Update() {
    ComputeVelocity();
    if (currentTime <= 0) return;
    currentTime -= Engine::Time::deltaTime();
    if (currentTime > 0) return;
    // The overshoot is dropped: with an interval of 0.1 s and frames of 0.04 s, a ray goes out
    // every third frame, 0.12 s apart.
    currentTime = intervalDamage;
    const Engine::Vector2 facing =
        transform().lossyScale().x > 0 ? Engine::Vector2::right() : Engine::Vector2::left();
    const Engine::Vector2 direction = facing.Rotated(transform().rotation());
    hitCount = size_t(Engine::Physics2D::RaycastNonAlloc(transform().position(), direction, raycastTarget,
                                                         lengthRaycast, TargetLayerMask));
    for (size_t i = 0; i < hitCount; ++i) Colliding(raycastTarget[i].collider);
}

}  // namespace GRV::Scripts::Core
