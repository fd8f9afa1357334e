#pragma once
// A brain decision that compares the planar distance from the actor to the hero with distance;
// false while there is no hero.

#include "engine/ai/AIBrain.h"
#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core::AI {

class AIDecisionCheckDistanceMain : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(AIDecisionCheckDistanceMain)

public:
    float distance = 0;
    GRVUltis::CompareMethod compare = GRVUltis::CompareMethod::EqualTo;

    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        v("distance", distance);
        v("compare", compare);
    }

    bool Decide() override;
};

}  // namespace GRV::Scripts::Core::AI
