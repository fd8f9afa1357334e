/*
 * Aims a weapon part at one followed target: taking a target or being enabled snaps it at once,
 * and LateUpdate snaps it again each frame while the target lives. Without a target, LateUpdate
 * restores the side given by defaultSide and turns the part toward angle 0.
 */
#include "combat/weapons/RotateToTarget.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace GRV::Scripts::Core {

void RotateToTarget::AddTarget(Engine::GameObject* target) {
    targetFollow = target;
    if (target && isActiveAndEnabled()) ForceRotateToTarget();
}

void RotateToTarget::RemoveTarget(Engine::GameObject* target) {
    if (targetFollow.Get() == target) targetFollow = nullptr;
}

void RotateToTarget::OnEnable() {
    if (targetFollow.Get()) ForceRotateToTarget();
}

void RotateToTarget::ForceRotateToTarget() {
    Engine::GameObject* target = targetFollow.Get();
    if (!target) return;
    Engine::Transform& t = transform();
    // The turn is cleared first so that the direction below is measured in the unturned frame. A
    // local direction of (-1, 0) gives 180, and the mirrored part adds 180: 360, so it stays
    // upright.
    t.SetLocalRotation(0);
    const Engine::Vector2 own = t.position();
    const Engine::Vector2 to = target->transform().position();
    const float dx = to.x - own.x;
    Engine::Vector2 scale = t.localScale();
    if (flipToRotate && dx != 0) {
        scale.x = dx >= 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
        t.SetLocalScale(scale);
    }
    const Engine::Vector2 local = t.InverseTransformDirection(to - own);
    float angle = std::atan2(local.y, local.x) * 57.29578f;
    if (scale.x < 0) angle += 180;
    if (rotateToTarget) t.SetLocalRotation(angle);
}

void RotateToTarget::LateUpdate() {
    if (targetFollow.Get()) {
        ForceRotateToTarget();
        return;
    }
    Engine::Transform& t = transform();
    if (flipToRotate) {
        Engine::Vector2 scale = t.localScale();
        scale.x = std::fabs(scale.x) * defaultSide;
        t.SetLocalScale(scale);
    }
    const float z = t.localRotation();
    // For z = 270 this is 90, so the part turns forward to 360 and not back through 180.
    float d = std::remainder(-z, 360.0f);  // signed shortest angle from z to 0
    if (d <= -180) d += 360;
    const float step = speedRotate * Engine::Time::deltaTime();
    const float next = std::fabs(d) > step ? z + step * (d >= 0 ? 1.0f : -1.0f) : z;
    if (rotateToTarget) t.SetLocalRotation(next);
}

}  // namespace GRV::Scripts::Core
