#pragma once
// Spawns a flat 2D burst wherever a particle of the object's particle system is born (with
// autoRegister, through the dispatcher's birth callback), or where the object is when Play is
// called. The burst generator is the one named flatGlobalName in the loaded scenes, or, with no
// name, the first below this object; it is looked up once.

#include <optional>
#include <string>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/FlatBurst.h"

namespace ZentrikEngine {

class EH_FlatEffect : public Engine::Component {
public:
    std::string flatGlobalName;  // empty: the generator below this object
    std::optional<Engine::FlatBurstSettings> setting;
    Engine::Ref<Engine::FlatBurstGenerator> _flatMain;
    bool autoRegister = false;
    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> Dispatcher;
    Engine::FlatEffectType cacheType = Engine::FlatEffectType::Spikes;

    Engine::FlatBurstGenerator* FlatMain();
    void Birth(Dovrelle::Emberline::ParticleBirthInfo& eventInfo);
    void Play();

    // The authored defaults of an effect type (FlatSettingJson); without an entry for it, the first
    // type with 8 sectors, a lifetime of 1 s, linear easing and the default start and end.
    static Engine::FlatBurstSettings DefaultSetting(Engine::FlatEffectType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Burst(Engine::Vector2 position);
    Dovrelle::Emberline::ParticleBirthEvent::Id birthListener_ = 0;
};

}  // namespace ZentrikEngine
