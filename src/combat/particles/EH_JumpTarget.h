#pragma once
// A steering handler that carries particles on an arc 5 units high from where they were born to
// the point locked last (the target's position at the latest birth or AddTarget), landing timeJump
// seconds after their first steering pass. Every particle heads for the same point, the one locked
// last. From the landing on, every pass counts as an arrival: killParticleOnReachTarget ends the
// particle and OnReachTarget hears it. InitParticle (a birth handler; autoRegister hooks it into the
// dispatcher on this object or above it) keeps the birth point as "Jump" client data.

#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/particles/ParticleEventInfo.h"
#include "combat/radar/IReceiveTarget.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class EH_JumpTarget : public Engine::Component, public ZentrikEngine::RPG::IReceiveTarget {
public:
    struct ParticleJumpData : Dovrelle::Emberline::ParticleInfoClientData {
        Engine::Vector2 spawnPos;  // where the particle was born
        float time = 0;            // seconds in flight
    };

    Engine::Vector2 point;  // the landing point
    float timeJump = 1;     // seconds of flight
    bool killParticleOnReachTarget = false;
    Engine::Ref<Engine::GameObject> target;
    Dovrelle::Emberline::ParticleConditionalEvent OnReachTarget;
    bool autoRegister = false;
    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> Dispatcher;

    void InitParticle(Dovrelle::Emberline::ParticleBirthInfo& info);
    void MoveToTarget(Dovrelle::Emberline::ParticleConditionalInfo& info);
    // point = the target's position, when there is a target.
    void LockPoint();

    void AddTarget(Engine::GameObject* object) override;
    void RemoveTarget(Engine::GameObject* object) override;
    int OrderComponent() const override { return 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Dovrelle::Emberline::ParticleBirthEvent::Id birthId_ = 0;
};
