/*
 * Finds the agent's CharacterMovement at execution and, at each update, reaches through it the
 * Character on the same object to flip; a missing component or hero skips that update.
 */
#include "run/ai/FlipToMainPlayer.h"

#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/ai/MainPlayerTarget.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(FlipToMainPlayer);

void FlipToMainPlayer::OnExecute() {
    if (!movement) movement = Agent<CharacterMovement>();
}

void FlipToMainPlayer::OnUpdate() {
    CharacterMovement* move = movement.Get();
    Character* hero = LiveMainPlayer();
    if (!move || !hero) return;
    if (Character* self = move->GetComponent<Character>()) FaceToward(*self, hero->transform().position());
}

}  // namespace GRV::Scripts::Core::AI
