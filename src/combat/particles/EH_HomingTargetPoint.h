#pragma once
// A steering handler that turns particles toward a point locked once: LockPoint takes the target's
// position (bound to a trigger, or called by whoever decides when to lock) and starts steering.
// Turning and speed work as in EH_HomingTarget, without a turning budget. The first particle to
// arrive within one frame's flight of the point stops the steering of all of them until the next
// LockPoint; killParticleOnReachTarget ends it and OnReachTarget hears it.

#include "combat/particles/ParticleEventInfo.h"
#include "combat/radar/IReceiveTarget.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class EH_HomingTargetPoint : public Engine::Component, public ZentrikEngine::RPG::IReceiveTarget {
public:
    Engine::Ref<Engine::GameObject> target;
    Engine::Vector3 offsetTarget;
    float angleChangingSpeed = 0;  // degrees per second
    float minSpeed = 1;
    bool killParticleOnReachTarget = false;
    float maxSpeed = 0;  // the fastest speed seen by this component; never lowered
    Engine::Vector3 point;
    Dovrelle::Emberline::ParticleConditionalEvent OnReachTarget;
    bool startTarget = false;  // steering runs only while set

    void MoveToTarget(Dovrelle::Emberline::ParticleConditionalInfo& info);
    // point = the target's position (when there is one); steering starts.
    void LockPoint();

    // The target and its position as the point; steering neither starts nor stops.
    void AddTarget(Engine::GameObject* object) override;
    // The point stays where it was locked.
    void RemoveTarget(Engine::GameObject* object) override;
    int OrderComponent() const override { return 0; }
};
