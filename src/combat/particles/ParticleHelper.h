#pragma once
// Particle positions in world space, for attachments and distance tests.

#include "engine/Math.h"

namespace Engine {
class ParticleSystem;
}

namespace Dovrelle::Emberline::Utilities {

class ParticleHelper {
public:
    // Unchanged for a world-space system; through the system's own transform for a local one and
    // through its custom simulation transform for a custom one. z is kept as it is.
    static Engine::Vector3 ParticlePositionToWorldSpace(const Engine::ParticleSystem& particleSystem,
                                                        Engine::Vector3 position);
};

}  // namespace Dovrelle::Emberline::Utilities
