/*
 * Keeps the CharacterMovement found at execution and steers through it, reading distance and
 * flipToTarget from the blackboard again at each update.
 */
#include "run/ai/AIMoveToMainPlayer.h"

#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/ai/MainPlayerTarget.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIMoveToMainPlayer);

void AIMoveToMainPlayer::OnExecute() {
    if (!movement) movement = Agent<CharacterMovement>();
}

void AIMoveToMainPlayer::OnUpdate() {
    CharacterMovement* move = movement.Get();
    Character* hero = LiveMainPlayer();
    if (!move || !hero) return;
    const Engine::Vector2 h = hero->transform().position();
    // An actor nearer than distance is sent back: hero at x 10, actor at 9 and distance 3 give the
    // point 7, so it moves left.
    move->SetDirection(ApproachDirection(h, move->transform().position(), distance.Value(blackboard())));
    if (flipToTarget.Value(blackboard()))
        if (Character* self = move->GetComponent<Character>()) FaceToward(*self, h);
}

void AIMoveToMainPlayer::OnStop() {
    if (CharacterMovement* move = movement.Get()) move->SetDirection({});
}

}  // namespace GRV::Scripts::Core::AI
