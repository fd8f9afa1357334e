#pragma once
// An aiming part of a weapon: turns toward the target its radar hands it and, without one, swings
// back toward rest at speedRotate degrees per second. With flipToRotate it mirrors itself to face
// the target's side instead of turning upside down.

#include "combat/radar/IReceiveTarget.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class RotateToTarget : public Engine::Component, public ZentrikEngine::RPG::IReceiveTarget {
public:
    bool flipToRotate = false;
    bool rotateToTarget = true;
    float speedRotate = 480;
    float defaultSide = 1;  // the holder sets it from the side of the point the weapon sits on

    void AddTarget(Engine::GameObject* target) override;
    void RemoveTarget(Engine::GameObject* target) override;
    int OrderComponent() const override { return 1; }
    Engine::GameObject* TargetFollow() const { return targetFollow.Get(); }
    // Snap onto the target now.
    void ForceRotateToTarget();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::GameObject> targetFollow;
};

}  // namespace GRV::Scripts::Core
