#pragma once
// A graph condition comparing the planar distance between the hero and the actor with
// distanceCheck by checkType; false while the hero is absent or dead.

#include "engine/Handle.h"
#include "engine/ai/BBParameter.h"
#include "engine/ai/BehaviourGraph.h"

namespace GRV::Scripts::Core {

class CharacterMovement;

namespace AI {

class AICheckDistanceMainPlayer : public Engine::ConditionTask {
    ENGINE_SERIALIZABLE(AICheckDistanceMainPlayer)

public:
    Engine::BBParameter<float> distanceCheck{0.0f};
    Engine::CompareMethod checkType = Engine::CompareMethod::EqualTo;

    template <class V>
    void Fields(V& v) {
        ConditionTask::Fields(v);
        v("distanceCheck", distanceCheck);
        v("checkType", checkType);
    }
    std::string Info() const override {
        return std::string("Distance") + Engine::CompareMethodText(checkType) + distanceCheck.ToString();
    }

protected:
    void OnEnable() override;
    bool OnCheck() override;

private:
    Engine::Ref<CharacterMovement> movement;
};

}  // namespace AI

}  // namespace GRV::Scripts::Core
