#pragma once
// A brain action that picks one of its actions at random, by weight, each time its state is
// entered, and runs it in its place: the pick is entered, performed every frame and left with the
// state, and this action completes when the pick does. Weights are relative ({1, 3} picks the
// second three times as often as the first); an entry of weight 0 is never picked, and with no
// weight above 0 nothing is picked and nothing runs.
//
// The picked actions belong to the same brain and are named in it; they need not sit in a state. A
// pick that leads back to this selector, directly or through another selector, does nothing there.

#include <vector>

#include "engine/ai/AIBrain.h"
#include "run/ai/AIActionSelector.h"

namespace GRV::Scripts::Core::AI {

class AIActionSelectorRandom : public Engine::AIAction {
    ENGINE_SERIALIZABLE(AIActionSelectorRandom)

public:
    std::vector<AIActionRandomConfig> actionGroups;

    template <class V>
    void Fields(V& v) {
        AIAction::Fields(v);
        v("actionGroups", actionGroups);
    }

    void Initialization() override;
    void OnEnterState() override;
    void PerformAction() override;
    void OnExitState() override;
    void ActionReferences(std::vector<const std::string*>& out) const override;

    // The entry picked at the last entry of the state, nullptr when none.
    const AIActionRandomConfig* PickAction() const { return pickAction; }

private:
    const AIActionRandomConfig* pickAction = nullptr;
    bool busy = false;  // a pick that leads back here (data naming the selector in its own list) stops
};

}  // namespace GRV::Scripts::Core::AI
