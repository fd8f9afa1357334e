#pragma once
// A brain action that writes a random whole number from randomFrom (included) to randomTo
// (excluded; randomFrom when the two are equal) to an int variable of the blackboard when its state
// is entered.

#include "engine/ai/AIBrain.h"
#include "run/ai/VariableSelector.h"

namespace GRV::Scripts::Core::AI {

class AIActionRandomInt : public Engine::AIAction {
    ENGINE_SERIALIZABLE(AIActionRandomInt)

public:
    VariableSelectorInt valueSet;
    int randomFrom = 0;
    int randomTo = 0;

    template <class V>
    void Fields(V& v) {
        AIAction::Fields(v);
        v("valueSet", valueSet);
        v("randomFrom", randomFrom);
        v("randomTo", randomTo);
    }

    void OnEnterState() override;
    void PerformAction() override {}
};

}  // namespace GRV::Scripts::Core::AI
