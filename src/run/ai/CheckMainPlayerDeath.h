#pragma once
// A brain decision on the hero's death: true when the hero's being dead equals compare (with the
// default, true once the hero is dead); false while there is no hero.

#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core::AI {

class CheckMainPlayerDeath : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(CheckMainPlayerDeath)

public:
    bool compare = true;

    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        v("compare", compare);
    }

    bool Decide() override;
};

}  // namespace GRV::Scripts::Core::AI
