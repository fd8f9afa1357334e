#pragma once
// A steering handler that turns particles toward a live target. Bound to a Frame trigger it steers
// in every pass; bound to a Custom trigger it steers once the evaluator's condition holds. The
// radar on its object or above it hands it the target (IReceiveTarget), so a particle never looks
// for one itself: a pass costs the same whatever the number of actors in the run.
//
// Each call turns the particle's velocity toward the target by at most angleChangingSpeed degrees
// per second and sets its speed from maxSpeed, the fastest speed this component has seen (or
// customHomingSpeedValue): the full speed when flying at the target, maxSpeed x minSpeed when flying
// straight away. Every particle has a turning budget ("Angle" client data) that grows by the turn
// rate in radians per second; once it reaches limitAngle the particle counts as arrived in every
// later pass. A particle arrives when it is within one frame's flight of the target:
// killParticleOnReachTarget ends it and OnReachTarget hears it.

#include "combat/particles/ParticleEventInfo.h"
#include "combat/radar/IReceiveTarget.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class EH_HomingTarget : public Engine::Component, public ZentrikEngine::RPG::IReceiveTarget {
public:
    struct ParticleRotateData : Dovrelle::Emberline::ParticleInfoClientData {
        float angle = 0;  // the turning budget spent
    };

    Engine::Ref<Engine::GameObject> target;
    Engine::Vector3 offsetTarget;
    float angleChangingSpeed = 0;  // degrees per second
    float minSpeed = 1;            // speed factor when flying straight away from the target
    bool killParticleOnReachTarget = false;
    float limitAngle = 720;
    bool customHomingSpeed = false;
    float customHomingSpeedValue = 10;
    float maxSpeed = 0;  // the fastest speed seen by this component; never lowered
    Dovrelle::Emberline::ParticleConditionalEvent OnReachTarget;

    void MoveToTarget(Dovrelle::Emberline::ParticleConditionalInfo& info);

    void AddTarget(Engine::GameObject* object) override { target = object; }
    void RemoveTarget(Engine::GameObject* object) override;
    int OrderComponent() const override { return 0; }
};
