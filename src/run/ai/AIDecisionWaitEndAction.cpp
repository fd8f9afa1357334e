/*
 * Resolves actionWait against the brain once, at initialization; Decide then reads that action's
 * completed flag, and no action gives false.
 */
#include "run/ai/AIDecisionWaitEndAction.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIDecisionWaitEndAction);

void AIDecisionWaitEndAction::Initialization() {
    AIDecision::Initialization();
    actionWait.Resolve(*brain);
}

bool AIDecisionWaitEndAction::Decide() {
    const Engine::AIAction* action = actionWait.Action();
    return action && action->completed;
}

}  // namespace GRV::Scripts::Core::AI
