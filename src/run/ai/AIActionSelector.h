#pragma once
// A brain action named by another block: {"action": "Chase"}, resolved in the block's brain when
// the brain is built. An unknown name stays empty (the brain's data reports it when it loads).

#include <string>

#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core::AI {

struct AIActionSelector {
    std::string action;

    Engine::AIAction* Action() const { return resolved; }
    void Resolve(const Engine::AIBrain& brain) { resolved = brain.FindAction(action); }

    template <class V>
    void Fields(V& v) {
        v("action", action);
    }

private:
    Engine::AIAction* resolved = nullptr;  // owned by the same brain as the block holding this
};

// One entry of a weighted random pick; weights are relative to the others of the list.
struct AIActionRandomConfig {
    AIActionSelector action;
    float weight = 1;

    template <class V>
    void Fields(V& v) {
        v("action", action);
        v("weight", weight);
    }
};

}  // namespace GRV::Scripts::Core::AI
