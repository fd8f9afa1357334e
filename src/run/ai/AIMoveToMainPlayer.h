#pragma once
// A graph action that steers the actor toward the point distance short of the hero, every frame,
// and faces it toward the hero when flipToTarget holds. It has no arrival test: at the point the
// direction turns around and the actor hovers about it. While the hero is absent or dead the last
// direction stays. It runs until the graph stops it, which stops the actor.

#include "engine/Handle.h"
#include "engine/ai/BBParameter.h"
#include "engine/ai/BehaviourGraph.h"

namespace GRV::Scripts::Core {

class CharacterMovement;

namespace AI {

class AIMoveToMainPlayer : public Engine::ActionTask {
    ENGINE_SERIALIZABLE(AIMoveToMainPlayer)

public:
    Engine::BBParameter<float> distance;
    Engine::BBParameter<bool> flipToTarget;

    template <class V>
    void Fields(V& v) {
        v("distance", distance);
        v("flipToTarget", flipToTarget);
    }
    std::string Info() const override { return "Move to Player distance :" + distance.ToString(); }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop() override;

private:
    Engine::Ref<CharacterMovement> movement;
};

}  // namespace AI

}  // namespace GRV::Scripts::Core
