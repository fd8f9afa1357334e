#pragma once
// A brain decision that answers whether an action of the same brain has completed (a skill fired
// by TriggerSkill has finished).

#include "engine/ai/AIBrain.h"
#include "run/ai/AIActionSelector.h"

namespace GRV::Scripts::Core::AI {

class AIDecisionWaitEndAction : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(AIDecisionWaitEndAction)

public:
    AIActionSelector actionWait;

    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        v("actionWait", actionWait);
    }

    void Initialization() override;
    bool Decide() override;
    void ActionReferences(std::vector<const std::string*>& out) const override {
        out.push_back(&actionWait.action);
    }
};

}  // namespace GRV::Scripts::Core::AI
