#pragma once
// Virtual cameras and the state-driven switch between them.
//
// A VirtualCamera2D is a way of looking at the scene: a target to follow, an offset and a damping.
// It moves nothing itself. A StateDrivenCamera2D watches the current state of an animator and makes
// live the virtual camera named for that state; every frame it hands the live camera's target,
// offset and damping to a FollowCamera2D rig, which moves the real camera there with its own
// damping, so a switch glides rather than cuts. A state named for no camera keeps the one live
// before it. Costs a state compare a frame.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

class Animator;
class FollowCamera2D;

class VirtualCamera2D : public Component {
public:
    Ref<GameObject> follow;  // nothing: the rig holds still
    Vector2 offset;
    float damping = 0.15f;
};

class StateDrivenCamera2D : public Component {
public:
    struct Instruction {
        std::string state;
        Ref<VirtualCamera2D> camera;
    };
    Ref<Animator> animatedTarget;  // whose state picks the camera
    Ref<FollowCamera2D> rig;       // the real camera's rig
    std::vector<Instruction> instructions;

    // The camera live now, or nullptr before any state named one.
    VirtualCamera2D* liveCamera() const { return live_.Get(); }

protected:
    void Update() override;

private:
    Ref<VirtualCamera2D> live_;
};

}  // namespace Engine
