#pragma once
// A brain decision that holds when all of its decisions hold, asked in list order: the first false
// answer ends the round, so the members after it are not asked (and a timer among them does not
// advance). An empty group answers true. Entering and leaving the state are passed on to every
// member, in list order, after the group's own step.
//
// Members are decisions of the same brain, named in it. A member that leads back to this group,
// directly or through another group, is skipped there.

#include <string>
#include <vector>

#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core::AI {

class AIDecisionGroup : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(AIDecisionGroup)

public:
    std::vector<std::string> decisions;

    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        v("decisions", decisions);
    }

    void Initialization() override;
    void OnEnterState() override;
    bool Decide() override;
    void OnExitState() override;
    void DecisionReferences(std::vector<const std::string*>& out) const override;

private:
    std::vector<Engine::AIDecision*> members;  // owned by the same brain
    bool busy = false;
};

}  // namespace GRV::Scripts::Core::AI
