#pragma once
// Draws the particle system on the same object: one data-defined shape per live particle at its
// current size, colour and rotation, all in one draw item. Particles outside the view are skipped.

#include "engine/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeSprite.h"

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Circle;
    ShapeBlendMode blendMode = ShapeBlendMode::Transparent;

    void Render(RenderContext& context) override;
    // Particles drawn in the last Render (for tests and diagnostics).
    int drawnCount() const { return drawn_; }

protected:
    void Awake() override;

private:
    Ref<ParticleSystem> system_;
    int drawn_ = 0;
};

}  // namespace Engine
