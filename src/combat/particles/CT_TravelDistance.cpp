/*
 * Sums flown distance in two stages: the birth handler stores a zeroed record with the dispatcher,
 * and each later evaluation adds one frame's flight to it and compares. Both stages look the
 * record up by the object's name, so the name must not change in between.
 */
#include "combat/particles/CT_TravelDistance.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/util/GameObjectExtensions.h"

using Dovrelle::Emberline::ParticleEventDispatcher;

void CT_TravelDistance::Awake() {
    if (!autoRegister) return;
    Dispatcher = gameObject().GetComponentInParent<ParticleEventDispatcher>(true);
    if (ParticleEventDispatcher* d = Dispatcher.Get())
        birthId_ = d->birthCallback.AddListener(
            [this](Dovrelle::Emberline::ParticleBirthInfo& info) { InitParticle(info); });
}

// The birth listener captures this, so it has to be removed while the dispatcher still exists.
void CT_TravelDistance::OnDestroy() {
    if (!autoRegister || GameObjectExtensions::IsDestroyed(Dispatcher)) return;
    Dispatcher->birthCallback.RemoveListener(birthId_);
}

void CT_TravelDistance::InitParticle(Dovrelle::Emberline::ParticleBirthInfo& info) {
    if (!info.dispatcher) return;
    auto data = std::make_shared<ParticleData>();
    data->key = this;
    info.dispatcher->SetClientDataByKey(info.particleID, gameObject().name(), std::move(data));
}

void CT_TravelDistance::EvaluateTrigger(Dovrelle::Emberline::CustomTriggerInfo& info) {
    info.doTrigger = false;
    if (!info.dispatcher || !info.particles) return;
    auto* data = dynamic_cast<ParticleData*>(
        info.dispatcher->GetClientDataByKey(info.particleID, gameObject().name()).get());
    // Nothing for a particle born before this evaluator, or a record of another evaluator on an
    // object of the same name.
    if (!data || data->key != this) return;
    // At speed 8 and 0.25 s a pass adds 2; with distanceCheck 3 the second pass, at 4, is the
    // first to fire.
    data->distance += Engine::Time::deltaTime() * (*info.particles)[size_t(info.index)].velocity.Magnitude();
    if (data->distance > distanceCheck && (!singleTrigger || !data->trigger)) {
        data->trigger = true;
        info.doTrigger = true;
    }
}
