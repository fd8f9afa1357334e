/*
 * Places particles on a parabola by elapsed time, writing their position directly and leaving
 * their velocity alone. The birth handler stores the start point, and each MoveToTarget pass draws
 * the position and then advances that particle's clock. The landing point is read anew in every
 * pass, so a lock made by a later birth also shifts the arcs already in flight.
 */
#include "combat/particles/EH_JumpTarget.h"

#include <memory>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/util/GameObjectExtensions.h"
#include "framework/util/MathExtends.h"

using Dovrelle::Emberline::ParticleEventDispatcher;

namespace {
// The arc's height above the straight line from the birth point to the landing point.
constexpr float JumpHeight = 5;
}  // namespace

void EH_JumpTarget::Awake() {
    if (!autoRegister) return;
    Dispatcher = gameObject().GetComponentInParent<ParticleEventDispatcher>(true);
    if (ParticleEventDispatcher* d = Dispatcher.Get())
        birthId_ = d->birthCallback.AddListener(
            [this](Dovrelle::Emberline::ParticleBirthInfo& info) { InitParticle(info); });
}

void EH_JumpTarget::OnDestroy() {
    if (!autoRegister || GameObjectExtensions::IsDestroyed(Dispatcher)) return;
    Dispatcher->birthCallback.RemoveListener(birthId_);
}

void EH_JumpTarget::InitParticle(Dovrelle::Emberline::ParticleBirthInfo& info) {
    if (!info.dispatcher || !info.particles) return;
    auto data = std::make_shared<ParticleJumpData>();
    // Only x and y of the birth position are kept as the start of the arc.
    data->spawnPos = Engine::Vector2((*info.particles)[size_t(info.index)].position);
    info.dispatcher->SetClientDataByKey(info.particleID, "Jump", std::move(data));
    LockPoint();
}

void EH_JumpTarget::LockPoint() {
    if (const Engine::GameObject* goal = target.Get()) point = goal->transform().position();
}

void EH_JumpTarget::AddTarget(Engine::GameObject* object) {
    target = object;
    LockPoint();
}

void EH_JumpTarget::RemoveTarget(Engine::GameObject* object) {
    if (target && object && target.Get() == object) target = nullptr;
}

void EH_JumpTarget::MoveToTarget(Dovrelle::Emberline::ParticleConditionalInfo& info) {
    // Without a target the clock stands still too, so a later target resumes the arc at the same
    // fraction.
    if (!target || !info.particles || !info.dispatcher) return;
    auto* jump =
        dynamic_cast<ParticleJumpData*>(info.dispatcher->GetClientDataByKey(info.particleID, "Jump").get());
    if (!jump) return;
    std::vector<Engine::Particle>& particles = *info.particles;
    Engine::Particle p = particles[size_t(info.index)];
    // A timeJump of zero or less would make the division meaningless; it counts as the end of the
    // arc instead.
    const float t = timeJump > 0 ? jump->time / timeJump : 1.0f;
    p.position =
        MathExtends::paraboldDraw(Engine::Vector3(jump->spawnPos), Engine::Vector3(point), JumpHeight, t);
    // Advanced after drawing, so the first pass shows the birth point. With timeJump 1 and passes
    // of 0.25 s, the fourth pass brings the clock to 1 and counts as the arrival.
    jump->time += Engine::Time::deltaTime();
    if (jump->time >= timeJump) {
        if (killParticleOnReachTarget) p.remainingLifetime = 0;
        OnReachTarget.Invoke(info);
    }
    particles[size_t(info.index)] = p;
}
