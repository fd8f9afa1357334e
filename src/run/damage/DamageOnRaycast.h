#pragma once
// The damage of a ray: every intervalDamage seconds of scaled time a ray of lengthRaycast goes out
// from the object along its facing (right, or left when its world x scale is not positive, turned by
// its rotation) and hurts the first raycastCount objects of the target layers it meets, nearest
// first. The first ray goes out in the first frame after each enable; with an interval of 0 that
// is the only one.

#include <span>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

class DamageOnRaycast : public IDamageBehavior {
public:
    float lengthRaycast = 60;
    float intervalDamage = 0.1f;
    float currentTime = 0;  // seconds to the next ray

    int RaycastCount() const { return raycastCount; }
    // The laser weapon sets it from the projectile-lives stat; a new size makes a new hit array.
    void SetRaycastCount(int count);
    // The hits of the last ray, nearest first (the laser places its hit feedback on them).
    std::span<const Engine::RaycastHit2D> RaycastTargetResult() const {
        return {raycastTarget.data(), hitCount};
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    int raycastCount = 1;
    std::vector<Engine::RaycastHit2D> raycastTarget = std::vector<Engine::RaycastHit2D>(1);
    size_t hitCount = 0;
};

}  // namespace GRV::Scripts::Core
