/*
 * Looks up the actor's Character once at initialisation and asks it at each decision; an actor
 * without one counts as not alive.
 */
#include "run/ai/AIDecisionCheckSelfAlive.h"

#include "run/actors/Character.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIDecisionCheckSelfAlive);

void AIDecisionCheckSelfAlive::Initialization() {
    AIDecision::Initialization();
    character = brain->GetComponent<Character>();
}

bool AIDecisionCheckSelfAlive::Decide() {
    const Character* self = character.Get();
    return self && !self->IsDead();
}

}  // namespace GRV::Scripts::Core::AI
