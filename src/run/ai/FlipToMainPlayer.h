#pragma once
// A graph action that keeps the actor facing the hero, every frame while the hero is present and
// alive. It runs until the graph stops it.

#include "engine/Handle.h"
#include "engine/ai/BehaviourGraph.h"

namespace GRV::Scripts::Core {

class CharacterMovement;

namespace AI {

class FlipToMainPlayer : public Engine::ActionTask {
    ENGINE_SERIALIZABLE(FlipToMainPlayer)

public:
    template <class V>
    void Fields(V&) {}

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    Engine::Ref<CharacterMovement> movement;
};

}  // namespace AI

}  // namespace GRV::Scripts::Core
