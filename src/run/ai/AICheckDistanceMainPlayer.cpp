/*
 * Measures the straight-line distance from the actor's movement component, fetched when the
 * condition is enabled, to the living hero, and compares it with a limit read from the blackboard
 * parameter at each check.
 */
#include "run/ai/AICheckDistanceMainPlayer.h"

#include <limits>

#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/ai/MainPlayerTarget.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AICheckDistanceMainPlayer);

void AICheckDistanceMainPlayer::OnEnable() {
    movement = Agent<CharacterMovement>();
}

bool AICheckDistanceMainPlayer::OnCheck() {
    const CharacterMovement* move = movement.Get();
    const Character* hero = LiveMainPlayer();
    // Answers false whatever checkType is, so a "farther than" check fails too when either side is
    // missing.
    if (!move || !hero) return false;
    const float planar = (hero->transform().position() - move->transform().position()).Magnitude();
    return Engine::CompareFloats(planar, distanceCheck.Value(blackboard()), checkType,
                                 std::numeric_limits<float>::denorm_min());
}

}  // namespace GRV::Scripts::Core::AI
