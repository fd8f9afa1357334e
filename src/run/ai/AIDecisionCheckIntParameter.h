#pragma once
// A brain decision that compares an int variable of the actor's blackboard with valueCompare.

#include "engine/ai/AIBrain.h"
#include "framework/game_util/GRVUltis.h"
#include "run/ai/VariableSelector.h"

namespace GRV::Scripts::Core::AI {

class AIDecisionCheckIntParameter : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(AIDecisionCheckIntParameter)

public:
    VariableSelectorInt nameParameter;
    int valueCompare = 0;
    GRVUltis::CompareMethod compare = GRVUltis::CompareMethod::EqualTo;

    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        v("nameParameter", nameParameter);
        v("valueCompare", valueCompare);
        v("compare", compare);
    }

    bool Decide() override;
};

}  // namespace GRV::Scripts::Core::AI
