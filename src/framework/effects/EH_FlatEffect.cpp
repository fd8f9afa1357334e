/*
 * Turns particle births, or direct Play calls, into bursts on a flat burst generator. Awake fills
 * in the setting, looks up the generator and, with autoRegister, subscribes Birth to the
 * dispatcher. Birth and Play each work out a world position and hand it to Burst, which passes it
 * on with the setting. OnDestroy removes the subscription.
 */
#include "framework/effects/EH_FlatEffect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/util/GameObjectExtensions.h"

namespace ZentrikEngine {

using Dovrelle::Emberline::ParticleBirthInfo;
using Dovrelle::Emberline::ParticleEventDispatcher;

// A failed search is not final: it runs again on the next call, so a generator that appears later
// is still found.
Engine::FlatBurstGenerator* EH_FlatEffect::FlatMain() {
    if (!_flatMain) {
        if (flatGlobalName.empty())
            _flatMain = gameObject().GetComponentInChildren<Engine::FlatBurstGenerator>();
        else
            _flatMain = Engine::FlatBurstGenerator::FindByName(flatGlobalName);
    }
    return _flatMain.Get();
}

Engine::FlatBurstSettings EH_FlatEffect::DefaultSetting(Engine::FlatEffectType type) {
    if (auto* json = Engine::Assets::Load<Engine::FlatSettingJson>(Engine::FlatSettingJson::AssetName))
        for (const Engine::FlatBurstSettings& s : json->settings)
            if (s.effectType == type) return s;
    // The requested type is not carried over: asking for another type that has no entry still
    // gives Spikes.
    Engine::FlatBurstSettings fallback;
    fallback.effectType = Engine::FlatEffectType::Spikes;
    fallback.sectorCount = 8;
    fallback.lifetime = 1;
    fallback.easing = Engine::Ease::Linear;
    fallback.randomizePosition = 0;
    return fallback;
}

void EH_FlatEffect::Awake() {
    // Must come first, because the next line reads through the optional and needs it filled.
    if (!setting) setting = DefaultSetting(Engine::FlatEffectType::Spikes);
    cacheType = setting->effectType;
    FlatMain();
    if (!autoRegister) return;
    if (!Dispatcher)
        Dispatcher = GameObjectExtensions::GetComponentInParents<ParticleEventDispatcher>(gameObject());
    if (ParticleEventDispatcher* d = Dispatcher.Get())
        birthListener_ = d->birthCallback.AddListener([this](ParticleBirthInfo& info) { Birth(info); });
    else
        Engine::Log::Warning("EH_FlatEffect on " + gameObject().name() +
                             ": no particle-event dispatcher to burst on");
}

void EH_FlatEffect::OnDestroy() {
    if (!autoRegister || !birthListener_) return;
    if (ParticleEventDispatcher* d = Dispatcher.Get()) d->birthCallback.RemoveListener(birthListener_);
    birthListener_ = 0;
}

// Without a system the position counts as an offset from this object: (1, 2) with the object at
// (10, 0) bursts at (11, 2).
void EH_FlatEffect::Birth(ParticleBirthInfo& eventInfo) {
    // The particle's place in the world: its system's simulation space may be local or world.
    Engine::Vector2 p{eventInfo.particle.position.x, eventInfo.particle.position.y};
    if (Engine::ParticleSystem* system = eventInfo.particleSystem)
        Burst(system->SimulationToWorld(p));
    else
        Burst(p + transform().position());
}

void EH_FlatEffect::Play() {
    Burst(transform().position());
}

void EH_FlatEffect::Burst(Engine::Vector2 position) {
    Engine::FlatBurstGenerator* generator = FlatMain();
    if (!generator || !setting) return;
    generator->AddBurst(*setting, position);
}

}  // namespace ZentrikEngine
