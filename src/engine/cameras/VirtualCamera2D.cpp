/*
 * Each update takes the first instruction that matches the animator's state and whose camera still
 * resolves, then copies that camera's settings to the rig, so edits to the live camera show at
 * once. Without an animator the last choice stays.
 */
#include "engine/cameras/VirtualCamera2D.h"

#include "engine/animation/Animator.h"
#include "engine/cameras/FollowCamera2D.h"

namespace Engine {

void StateDrivenCamera2D::Update() {
    if (Animator* animator = animatedTarget.Get()) {
        const std::string& state = animator->currentStateName();
        for (const Instruction& instruction : instructions)
            if (instruction.camera && instruction.state == state) {
                live_ = instruction.camera;
                break;
            }
    }
    VirtualCamera2D* camera = live_.Get();
    FollowCamera2D* follow = rig.Get();
    if (!camera || !follow) return;
    follow->target = camera->follow;
    follow->offset = camera->offset;
    follow->damping = camera->damping;
}

}  // namespace Engine
