#pragma once
// A brain decision that answers true once a random time from timeFrom to timeTo, drawn when its
// state is entered, has passed. It counts decision rounds, each taking the brain's decision
// interval off the time left, not frames.

#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core::AI {

class AIDecisionWaitTime : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(AIDecisionWaitTime)

public:
    float timeFrom = 0;  // seconds
    float timeTo = 0;

    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        v("timeFrom", timeFrom);
        v("timeTo", timeTo);
    }

    void OnEnterState() override;
    bool Decide() override;
    float CurrentTime() const { return currentTime; }

private:
    float currentTime = 0;
};

}  // namespace GRV::Scripts::Core::AI
