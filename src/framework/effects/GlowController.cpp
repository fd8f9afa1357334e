/*
 * Sets the camera's HDR flag and the glow effect together from one shared count. Enabling listens
 * only on the event bus; the first-render event for this object then applies the count once and
 * subscribes to its changes. Disabling drops both subscriptions.
 */
#include "framework/effects/GlowController.h"

#include "engine/GameObject.h"

namespace ZentrikEngine {

void GlowController::Awake() {
    if (!glow) glow = gameObject().GetComponent<Engine::GlowEffect>();
    if (!camera) camera = gameObject().GetComponent<Engine::Camera>();
}

void GlowController::OnEnable() {
    Engine::EventBus::AddListener<Engine::FirstRenderGlowEvent>(this);
}

void GlowController::OnDisable() {
    Engine::EventBus::RemoveListener<Engine::FirstRenderGlowEvent>(this);
    StopListening();
}

void GlowController::OnBusEvent(const Engine::FirstRenderGlowEvent& record) {
    if (record.target != &gameObject()) return;
    UpdateGlow();
    // A repeated event would otherwise leave two listeners, with only the newer id known for
    // removal.
    StopListening();
    if (Engine::IntVariable* v = dirtyGlow.Get()) {
        listened_ = v;
        listener_ = v->AddListener([this] { UpdateGlow(); });
    }
}

void GlowController::UpdateGlow() {
    bool on = dirtyGlow && dirtyGlow->Value() > 0;
    if (Engine::Camera* c = camera.Get()) c->allowHDR = on;
    if (Engine::GlowEffect* g = glow.Get()) g->glowRendering = on;
}

void GlowController::StopListening() {
    if (Engine::IntVariable* v = listened_.Get()) v->RemoveListener(listener_);
    listened_ = {};
    listener_ = 0;
}

}  // namespace ZentrikEngine
