/*
 * Switches ske on the visibility events of its own object's renderer, listening only between
 * enable and disable.
 */
#include "framework/util/CullingObject.h"

#include "engine/GameObject.h"

void CullingObject::OnEnable() {
    renderer_ = GetComponent<Engine::Renderer>();
    if (!renderer_) return;
    // Until the first such event arrives, ske keeps the state it had.
    visibleId_ = renderer_->onBecameVisible.AddListener([this] {
        if (ske) ske->SetEnabled(true);
    });
    invisibleId_ = renderer_->onBecameInvisible.AddListener([this] {
        if (ske) ske->SetEnabled(false);
    });
}

void CullingObject::OnDisable() {
    if (!renderer_) return;
    renderer_->onBecameVisible.RemoveListener(visibleId_);
    renderer_->onBecameInvisible.RemoveListener(invisibleId_);
}
