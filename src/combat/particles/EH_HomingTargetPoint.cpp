/*
 * Steers by a stored position instead of the live object: LockPoint and AddTarget write point and
 * MoveToTarget only reads it, so a target that moves or vanishes does not bend the course.
 * startTarget and maxSpeed are shared by all particles of the component, and maxSpeed carries over
 * from one lock to the next.
 */
#include "combat/particles/EH_HomingTargetPoint.h"

#include "combat/particles/ParticleSteering.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Steering = Dovrelle::Emberline::Steering;

void EH_HomingTargetPoint::LockPoint() {
    if (const Engine::GameObject* goal = target.Get()) point = Engine::Vector3(goal->transform().position());
    // Set even without a target; the particles then head for the point as it was last left.
    startTarget = true;
}

void EH_HomingTargetPoint::AddTarget(Engine::GameObject* object) {
    target = object;
    if (object) point = Engine::Vector3(object->transform().position());
}

void EH_HomingTargetPoint::RemoveTarget(Engine::GameObject* object) {
    if (object && target.Get() == object) target = nullptr;
}

void EH_HomingTargetPoint::MoveToTarget(Dovrelle::Emberline::ParticleConditionalInfo& info) {
    if (!startTarget || !info.particles) return;
    std::vector<Engine::Particle>& particles = *info.particles;
    Engine::Particle p = particles[size_t(info.index)];
    const Engine::Vector3 T = point + offsetTarget;
    const float dt = Engine::Time::deltaTime();

    const Engine::Vector3 dir = Steering::Direction(T - p.position);
    const Engine::Vector3 cur = Steering::Direction(p.velocity);
    const float s = p.velocity.Magnitude();
    if (s > maxSpeed) maxSpeed = s;
    const float a = Steering::AngleDegrees(dir, p.velocity);

    // At 45 degrees off, with maxSpeed 8 and minSpeed 0.2, the factor is 0.8 and the speed 6.4.
    const float speed = maxSpeed * ((1 - minSpeed) * (a / -180.0f) + 1);
    const Engine::Vector3 turned =
        Steering::RotateTowards(cur, dir, angleChangingSpeed * Steering::DegToRad * dt);
    p.velocity = turned * speed;
    p.rotation3D = Steering::LookRotationEuler(p.velocity);
    particles[size_t(info.index)] = p;

    if ((p.position - T).Magnitude() > speed * dt) return;
    // Cleared before the listeners run, so one that calls LockPoint from OnReachTarget starts a
    // new approach that is not cancelled here.
    startTarget = false;
    if (killParticleOnReachTarget) particles[size_t(info.index)].remainingLifetime = 0;
    OnReachTarget.Invoke(info);
}
