/*
 * Converts a particle position to world space by having the system map x and y as a 2D point, then
 * putting the original z back.
 */
#include "combat/particles/ParticleHelper.h"

#include "engine/particles/ParticleSystem.h"

namespace Dovrelle::Emberline::Utilities {

Engine::Vector3 ParticleHelper::ParticlePositionToWorldSpace(const Engine::ParticleSystem& particleSystem,
                                                             Engine::Vector3 position) {
    Engine::Vector2 world = particleSystem.SimulationToWorld(Engine::Vector2(position));
    return {world.x, world.y, position.z};
}

}  // namespace Dovrelle::Emberline::Utilities
