#pragma once
// Switches the camera's glow post-effect and high-dynamic-range rendering on exactly while the
// shared count of glow requests (dirtyGlow) is above 0. It starts following the count only once the
// glow effect has rendered for the first time (FirstRenderGlowEvent for this object).

#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowEffect.h"

namespace ZentrikEngine {

class GlowController : public Engine::Component, public Engine::EventListener<Engine::FirstRenderGlowEvent> {
public:
    Engine::AssetRef<Engine::IntVariable> dirtyGlow;
    Engine::Ref<Engine::GlowEffect> glow;  // found on this object when empty
    Engine::Ref<Engine::Camera> camera;    // found on this object when empty

    void UpdateGlow();
    void OnBusEvent(const Engine::FirstRenderGlowEvent& record) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopListening();
    Engine::AssetRef<Engine::IntVariable> listened_;
    Engine::IntVariable::ListenerId listener_ = 0;
};

}  // namespace ZentrikEngine
