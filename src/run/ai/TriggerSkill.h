#pragma once
// A brain action that fires one of the actor's active skills when its state is entered and
// completes when the skill calls back that it is done. An actor without that skill fires nothing
// (the actor says so once) and the action stays incomplete, so a state that waits for it needs a
// way out of its own (a timer).
//
// A call back from an earlier entry of the state, arriving after the state was left and entered
// again, does not complete the new entry.

#include <string>

#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core::AI {

class TriggerSkill : public Engine::AIAction {
    ENGINE_SERIALIZABLE(TriggerSkill)

public:
    std::string SkillID;

    template <class V>
    void Fields(V& v) {
        AIAction::Fields(v);
        v("SkillID", SkillID);
    }

    void OnEnterState() override;
    void PerformAction() override {}

private:
    uint32_t entry = 0;  // counts entries, so a late call back is told from a current one
};

}  // namespace GRV::Scripts::Core::AI
