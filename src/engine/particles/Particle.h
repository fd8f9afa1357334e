#pragma once
// One live particle of a ParticleSystem, as read and written in bulk by GetParticles/SetParticles.
// Positions and velocities are in the system's simulation space; rotations in degrees.

#include <cstdint>

#include "engine/Math.h"

namespace Engine {

class ParticleSystem;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    // The velocity the system's own modules add this step (velocity over lifetime); read only.
    Vector3 animatedVelocity;
    Vector3 rotation3D;
    Vector3 angularVelocity3D;
    float remainingLifetime = 0;  // 0 or below: removed at the system's next step
    float startLifetime = 0;
    Vector3 startSize3D{1, 1, 1};
    Color startColor;
    uint32_t randomSeed = 0;

    Vector3 totalVelocity() const { return velocity + animatedVelocity; }
    // Age as a fraction of the lifetime: 0 at birth, 1 at death.
    float NormalizedAge() const {
        return startLifetime > 0 ? std::clamp(1.0f - remainingLifetime / startLifetime, 0.0f, 1.0f) : 1.0f;
    }
    // The size and colour after the system's size and colour over life.
    Vector3 GetCurrentSize3D(const ParticleSystem& system) const;
    float GetCurrentSize(const ParticleSystem& system) const { return GetCurrentSize3D(system).x; }
    Color GetCurrentColor(const ParticleSystem& system) const;
};

}  // namespace Engine
