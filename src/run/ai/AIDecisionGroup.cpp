/*
 * Combines named decisions of the brain into one "and", resolving the names at initialisation and
 * guarding each pass over the members with a shared busy flag.
 */
#include "run/ai/AIDecisionGroup.h"

namespace GRV::Scripts::Core::AI {

ENGINE_REGISTER_TYPE(AIDecisionGroup);

void AIDecisionGroup::Initialization() {
    AIDecision::Initialization();
    members.clear();
    // Names that are not found are left out, so they cannot make the group false.
    for (const std::string& name : decisions)
        if (Engine::AIDecision* decision = brain->FindDecision(name)) members.push_back(decision);
}

void AIDecisionGroup::DecisionReferences(std::vector<const std::string*>& out) const {
    for (const std::string& name : decisions) out.push_back(&name);
}

void AIDecisionGroup::OnEnterState() {
    if (busy) return;
    AIDecision::OnEnterState();
    busy = true;
    for (Engine::AIDecision* member : members) member->OnEnterState();
    busy = false;
}

bool AIDecisionGroup::Decide() {
    // True is neutral in an "and", so a nested call back leaves the result to the other members.
    if (busy) return true;
    busy = true;
    bool all = true;
    for (Engine::AIDecision* member : members)
        if (!member->Decide()) {
            all = false;
            // Leaves the loop rather than returning, so that busy is cleared; left set, it would
            // make later calls answer true unasked.
            break;
        }
    busy = false;
    return all;
}

void AIDecisionGroup::OnExitState() {
    if (busy) return;
    AIDecision::OnExitState();
    busy = true;
    for (Engine::AIDecision* member : members) member->OnExitState();
    busy = false;
}

}  // namespace GRV::Scripts::Core::AI
