#pragma once
// A graph action that sets valueA to the product of valueB and valueC and ends with success.

#include "engine/ai/BBParameter.h"
#include "engine/ai/BehaviourGraph.h"

class SetMultipleFloat : public Engine::ActionTask {
    ENGINE_SERIALIZABLE(SetMultipleFloat)

public:
    Engine::BBParameter<float> valueA, valueB, valueC;

    template <class V>
    void Fields(V& v) {
        v("valueA", valueA);
        v("valueB", valueB);
        v("valueC", valueC);
    }
    // Reads as the assignment: "a = b*c".
    std::string Info() const override {
        return valueA.ToString() + " = " + valueB.ToString() + "*" + valueC.ToString();
    }

protected:
    void OnExecute() override;
};
