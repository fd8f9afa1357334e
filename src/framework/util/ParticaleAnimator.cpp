/*
 * Advances the particle system by hand, each step covering the real time since lastTime.
 */
#include "framework/util/ParticaleAnimator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void ParticaleAnimator::Awake() {
    particle = GetComponent<Engine::ParticleSystem>();
}

void ParticaleAnimator::Start() {
    lastTime = Engine::Time::realtimeSinceStartup();
}

void ParticaleAnimator::Play() {
    if (!particle) return;
    particle->Play();
    particle->Simulate(Engine::Time::unscaledDeltaTime(), true, true);
    // Play has just simulated a step of its own, so the clock restarts here to keep the next
    // Update from counting earlier time again.
    lastTime = Engine::Time::realtimeSinceStartup();
}

void ParticaleAnimator::Update() {
    double now = Engine::Time::realtimeSinceStartup();
    if (particle) particle->Simulate(float(now - lastTime), true, false);
    lastTime = now;
}
