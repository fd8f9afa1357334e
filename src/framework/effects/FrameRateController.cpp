/*
 * Writes the target frame rate on enable and again on each change of the shared variable, whose
 * value is never read: the change itself is the signal.
 */
#include "framework/effects/FrameRateController.h"

#include "engine/Application.h"

namespace ZentrikEngine {

void FrameRateController::OnEnable() {
    Apply();
    if (Engine::IntVariable* v = boosterPerformance.Get()) {
        listened_ = v;
        listener_ = v->AddListener([this] { Apply(); });
    }
}

void FrameRateController::OnDisable() {
    if (Engine::IntVariable* v = listened_.Get()) v->RemoveListener(listener_);
    listened_ = {};
}

void FrameRateController::Apply() {
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
}

}  // namespace ZentrikEngine
