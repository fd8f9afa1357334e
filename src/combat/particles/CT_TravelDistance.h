#pragma once
// A custom trigger evaluator that fires once a particle has flown more than distanceCheck, summed
// from its speed each pass (singleTrigger: only the first time). Its per-particle sum is keyed
// client data under this component's object name, made by InitParticle at each birth; with
// autoRegister the component hooks InitParticle into the dispatcher on its object or above it.

#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/particles/ParticleEventInfo.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class CT_TravelDistance : public Engine::Component {
public:
    struct ParticleData : Dovrelle::Emberline::ParticleInfoClientData {
        const CT_TravelDistance* key = nullptr;  // the evaluator that made it
        float distance = 0;
        bool trigger = false;  // has fired
    };

    bool singleTrigger = false;
    float distanceCheck = 0;
    bool autoRegister = false;
    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> Dispatcher;

    void InitParticle(Dovrelle::Emberline::ParticleBirthInfo& info);
    void EvaluateTrigger(Dovrelle::Emberline::CustomTriggerInfo& info);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Dovrelle::Emberline::ParticleBirthEvent::Id birthId_ = 0;
};
