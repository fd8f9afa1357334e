/*
 * Looks up the actor's components at initialization, fixes the stand-off at state entry and aims
 * anew at each PerformAction. A change of the stat during the state takes effect at the next
 * entry.
 */
#include "run/ai/MoveToMainPlayer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/ai/MainPlayerTarget.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(MoveToMainPlayer);

void MoveToMainPlayer::Initialization() {
    AIAction::Initialization();
    movement = brain->GetComponent<CharacterMovement>();
    character = brain->GetComponent<Character>();
}

void MoveToMainPlayer::OnEnterState() {
    AIAction::OnEnterState();
    distance = distanceEqualStatRangeAttack ? float(GRVUltis::GetStatValue(character.Get(), "RangeAttack"))
                                            : customDistance;
}

void MoveToMainPlayer::PerformAction() {
    CharacterMovement* move = movement.Get();
    Character* hero = LiveMainPlayer();
    if (!move || !hero) return;
    const Engine::Vector2 h = hero->transform().position();
    const Engine::Vector2 p = brain->transform().position();
    const Engine::Vector2 goal = ApproachGoal(h, p, distance);
    // Speed 5 and a frame of 0.02 s make a step of 0.1, so a goal 0.08 away stops the actor.
    if ((goal - p).Magnitude() < move->CurrentSpeed() * Engine::Time::deltaTime())
        move->SetDirection({});
    else
        move->SetDirection(ApproachDirection(h, p, distance));
    if (flipToTarget)
        if (Character* self = character.Get()) FaceToward(*self, h);
}

void MoveToMainPlayer::OnExitState() {
    AIAction::OnExitState();
    // Without the flag the last direction stays set when the state is left, and the actor moves on
    // until something else changes it.
    if (stopMoveOnExit)
        if (CharacterMovement* move = movement.Get()) move->SetDirection({});
}

}  // namespace GRV::Scripts::Core::AI
