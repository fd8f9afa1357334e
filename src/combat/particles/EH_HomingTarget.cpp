/*
 * Recomputes a particle's velocity and facing from the bearing to the target, the turn rate and
 * the frame time. The turning budget is kept per particle with the dispatcher, but maxSpeed
 * belongs to the component, so one fast particle raises the speed of the others it steers.
 */
#include "combat/particles/EH_HomingTarget.h"

#include <memory>

#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/particles/ParticleSteering.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Steering = Dovrelle::Emberline::Steering;

void EH_HomingTarget::RemoveTarget(Engine::GameObject* object) {
    if (target && object && target.Get() == object) target = nullptr;
}

void EH_HomingTarget::MoveToTarget(Dovrelle::Emberline::ParticleConditionalInfo& info) {
    const Engine::GameObject* goal = target.Get();
    if (!goal || !info.particles || !info.dispatcher) return;
    std::vector<Engine::Particle>& particles = *info.particles;
    Engine::Particle p = particles[size_t(info.index)];
    const Engine::Vector3 T = Engine::Vector3(goal->transform().position()) + offsetTarget;
    const float dt = Engine::Time::deltaTime();

    const Engine::Vector3 dir = Steering::Direction(T - p.position);
    const Engine::Vector3 cur = Steering::Direction(p.velocity);
    const float s = customHomingSpeed ? customHomingSpeedValue : p.velocity.Magnitude();
    if (s > maxSpeed) maxSpeed = s;
    const float a = Steering::AngleDegrees(dir, p.velocity);

    // The turning budget: one record per particle, made the first time it is steered.
    auto budget = std::dynamic_pointer_cast<ParticleRotateData>(
        info.dispatcher->GetClientDataByKey(info.particleID, "Angle"));
    if (!budget) budget = std::make_shared<ParticleRotateData>();
    // A record above zero has been stored by an earlier pass, so only an unspent one needs
    // storing.
    if (budget->angle <= 0) info.dispatcher->SetClientDataByKey(info.particleID, "Angle", budget);
    // With angleChangingSpeed 180 this adds about 3.14 per second, so a limitAngle of 6 is reached
    // in just under two seconds.
    budget->angle += angleChangingSpeed * Steering::DegToRad * dt;

    if (budget->angle < limitAngle) {
        // With maxSpeed 10 and minSpeed 0.5, an angle of 0 gives 10, 90 gives 7.5 and 180 gives 5.
        const float speed = maxSpeed * ((1 - minSpeed) * (a / -180.0f) + 1);
        const Engine::Vector3 turned =
            Steering::RotateTowards(cur, dir, angleChangingSpeed * Steering::DegToRad * dt);
        p.velocity = turned * speed;
        p.rotation3D = Steering::LookRotationEuler(p.velocity);
        particles[size_t(info.index)] = p;
        if ((p.position - T).Magnitude() > speed * dt) return;
    }
    // Written to the array and not to p, whose copy was stored above or, with the budget used up,
    // is not stored at all.
    if (killParticleOnReachTarget) particles[size_t(info.index)].remainingLifetime = 0;
    OnReachTarget.Invoke(info);
}
