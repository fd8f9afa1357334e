/*
 * Answers a custom trigger from two lifetimes and keeps no state: with startLifetime 2 and
 * remainingLifetime 1.5, the age compared is 0.5.
 */
#include "combat/particles/CT_LivedTime.h"

#include <limits>

void CT_LivedTime::EvaluateTrigger(Dovrelle::Emberline::CustomTriggerInfo& info) {
    info.doTrigger = false;
    const float age = info.particle.startLifetime - info.particle.remainingLifetime;
    info.doTrigger = GRV::Scripts::Core::GRVUltis::Compare(age, valueCompare, compareMethod,
                                                           std::numeric_limits<float>::denorm_min());
}
