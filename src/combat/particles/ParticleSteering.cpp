/*
 * Turns and measures directions without keeping any state. Direction gives exactly zero for a too
 * short vector, and RotateTowards and LookRotationEuler test for that zero before any
 * trigonometry. AngleDegrees takes raw vectors and applies its own cutoff to the product of their
 * lengths.
 */
#include "combat/particles/ParticleSteering.h"

#include <algorithm>
#include <cmath>

namespace Dovrelle::Emberline::Steering {

float Dot(Engine::Vector3 a, Engine::Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Engine::Vector3 Direction(Engine::Vector3 v) {
    const float length = v.Magnitude();
    return length <= MinDirection ? Engine::Vector3{} : v * (1.0f / length);
}

float AngleDegrees(Engine::Vector3 a, Engine::Vector3 b) {
    const float product = std::sqrt(Dot(a, a) * Dot(b, b));
    if (product < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would give NaN, hence the clamp.
    return std::acos(std::clamp(Dot(a, b) / product, -1.0f, 1.0f)) * RadToDeg;
}

Engine::Vector3 RotateTowards(Engine::Vector3 current, Engine::Vector3 target, float maxRadians) {
    const Engine::Vector3 from = Direction(current), to = Direction(target);
    if (from == Engine::Vector3{}) return to;
    if (to == Engine::Vector3{}) return from;
    const float angle = std::acos(std::clamp(Dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians) return to;
    // The unit vector at right angles to from, in the plane of both, on to's side.
    Engine::Vector3 side = Direction(to - from * Dot(from, to));
    // Opposite directions leave no sideways part, so from is turned 90 degrees about z: (1, 0, 0)
    // gives (0, 1, 0). A from along z gives zero here too and falls to the x axis.
    if (side == Engine::Vector3{}) side = Direction(Engine::Vector3{-from.y, from.x, 0});
    if (side == Engine::Vector3{}) side = Engine::Vector3{1, 0, 0};
    return Direction(from * std::cos(maxRadians) + side * std::sin(maxRadians));
}

Engine::Vector3 LookRotationEuler(Engine::Vector3 forward) {
    const Engine::Vector3 f = Direction(forward);
    if (f == Engine::Vector3{}) return {};
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d < 0) d += 360.0f;
        return d;
    };
    // Looking up is negative pitch: forward (0, 1, 0) gives -90, wrapped to 270.
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * RadToDeg;
    const float yaw = std::atan2(f.x, f.z) * RadToDeg;
    return {wrap(pitch), wrap(yaw), 0};
}

}  // namespace Dovrelle::Emberline::Steering
