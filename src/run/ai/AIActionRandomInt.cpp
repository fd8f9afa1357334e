/*
 * Rolls one number per state entry and stores it on the brain's blackboard; without a blackboard
 * nothing is rolled or written.
 */
#include "run/ai/AIActionRandomInt.h"

#include "engine/Random.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIActionRandomInt);

void AIActionRandomInt::OnEnterState() {
    AIAction::OnEnterState();
    if (Engine::Blackboard* blackboard = brain->blackboard())
        blackboard->SetInt(valueSet.Name(), Engine::Random::Range(randomFrom, randomTo));
}

}  // namespace GRV::Scripts::Core::AI
