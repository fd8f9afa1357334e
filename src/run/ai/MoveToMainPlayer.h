#pragma once
// A brain action that walks the actor toward the hero and stops at a stand-off distance from it:
// the actor's "RangeAttack" stat when distanceEqualStatRangeAttack, else customDistance, taken when
// the state is entered. Within one frame's travel of that point the actor stands still rather than
// stepping across it and back. While the hero is absent or dead the last direction stays. It never
// completes.

#include "engine/Handle.h"
#include "engine/ai/AIBrain.h"

namespace GRV::Scripts::Core {

class Character;
class CharacterMovement;

namespace AI {

class MoveToMainPlayer : public Engine::AIAction {
    ENGINE_SERIALIZABLE(MoveToMainPlayer)

public:
    bool distanceEqualStatRangeAttack = true;
    float customDistance = 1;
    bool flipToTarget = false;
    bool stopMoveOnExit = false;  // the actor stops when the state is left

    template <class V>
    void Fields(V& v) {
        AIAction::Fields(v);
        v("distanceEqualStatRangeAttack", distanceEqualStatRangeAttack);
        v("customDistance", customDistance);
        v("flipToTarget", flipToTarget);
        v("stopMoveOnExit", stopMoveOnExit);
    }

    void Initialization() override;
    void OnEnterState() override;
    void PerformAction() override;
    void OnExitState() override;

    float Distance() const { return distance; }

private:
    Engine::Ref<CharacterMovement> movement;
    Engine::Ref<Character> character;
    float distance = 0;  // the stand-off of the current state
};

}  // namespace AI

}  // namespace GRV::Scripts::Core
