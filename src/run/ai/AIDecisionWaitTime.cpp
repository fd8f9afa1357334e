/*
 * Decide subtracts before it compares: a drawn time of 1 s with a 0.4 s interval turns true on the
 * third call.
 */
#include "run/ai/AIDecisionWaitTime.h"

#include "engine/Random.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIDecisionWaitTime);

void AIDecisionWaitTime::OnEnterState() {
    AIDecision::OnEnterState();
    currentTime = Engine::Random::Range(timeFrom, timeTo);
}

bool AIDecisionWaitTime::Decide() {
    if (currentTime <= 0) return true;
    currentTime -= brain->decisionInterval;
    return currentTime <= 0;
}

}  // namespace GRV::Scripts::Core::AI
