#pragma once
// A brain decision that answers true while the actor itself is not dead.

#include "engine/Handle.h"
#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core {

class Character;

namespace AI {

class AIDecisionCheckSelfAlive : public Engine::AIDecision {
    ENGINE_SERIALIZABLE(AIDecisionCheckSelfAlive)

public:
    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
    }

    void Initialization() override;
    bool Decide() override;

private:
    Engine::Ref<Character> character;
};

}  // namespace AI

}  // namespace GRV::Scripts::Core
