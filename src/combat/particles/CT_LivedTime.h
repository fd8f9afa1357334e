#pragma once
// A custom trigger evaluator that fires on a particle's age (start lifetime less remaining
// lifetime) compared with valueCompare. EqualTo asks for exact equality, so it practically never
// fires; GreaterThan fires in every pass once the age has passed the value.

#include "combat/particles/ParticleEventInfo.h"
#include "engine/Component.h"
#include "framework/game_util/GRVUltis.h"

class CT_LivedTime : public Engine::Component {
public:
    GRV::Scripts::Core::GRVUltis::CompareMethod compareMethod =
        GRV::Scripts::Core::GRVUltis::CompareMethod::EqualTo;
    float valueCompare = 0.1f;  // seconds

    void EvaluateTrigger(Dovrelle::Emberline::CustomTriggerInfo& info);
};
