/*
 * Runs one weighted pick on behalf of the state. Names are resolved once at initialisation,
 * entering the state chooses an entry, and performing and leaving are forwarded to it until the
 * exit clears it. The busy flag is raised around each forwarded call, so a pick that leads back
 * here returns at once instead of recursing without end.
 */
#include "run/ai/AIActionSelectorRandom.h"

#include "engine/Random.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIActionSelectorRandom);

void AIActionSelectorRandom::Initialization() {
    AIAction::Initialization();
    for (AIActionRandomConfig& entry : actionGroups) entry.action.Resolve(*brain);
}

void AIActionSelectorRandom::ActionReferences(std::vector<const std::string*>& out) const {
    for (const AIActionRandomConfig& entry : actionGroups) out.push_back(&entry.action.action);
}

void AIActionSelectorRandom::OnEnterState() {
    if (busy) return;
    AIAction::OnEnterState();
    // pickAction points into actionGroups, so the list must not change while a pick is held.
    pickAction = nullptr;
    float total = 0;
    for (const AIActionRandomConfig& entry : actionGroups) total += entry.weight;
    const float r = Engine::Random::Range(0.0f, total);
    float sum = 0;
    for (const AIActionRandomConfig& entry : actionGroups) {
        sum += entry.weight;
        // With weights {1, 3} the total is 4: a roll of 0.5 is below 1 and takes the first, a roll
        // of 2 passes it and is below 4. The strict test keeps a leading weight of 0 from winning
        // on a roll of 0.
        if (r < sum) {
            pickAction = &entry;
            break;
        }
    }
    if (Engine::AIAction* action = pickAction ? pickAction->action.Action() : nullptr) {
        busy = true;
        action->OnEnterState();
        busy = false;
    }
}

void AIActionSelectorRandom::PerformAction() {
    Engine::AIAction* action = pickAction ? pickAction->action.Action() : nullptr;
    if (!action || busy) return;
    busy = true;
    action->PerformAction();
    busy = false;
    if (action->completed) completed = true;
}

void AIActionSelectorRandom::OnExitState() {
    if (busy) return;
    AIAction::OnExitState();
    if (Engine::AIAction* action = pickAction ? pickAction->action.Action() : nullptr) {
        busy = true;
        action->OnExitState();
        busy = false;
    }
    pickAction = nullptr;
}

}  // namespace GRV::Scripts::Core::AI
