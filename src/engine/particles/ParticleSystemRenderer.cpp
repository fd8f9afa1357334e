/*
 * Draws the live particles of the ParticleSystem that Awake finds on the same object: Render culls
 * each one against the view in world space and adds the rest to the context's list as tinted
 * shapes, under a single Begin.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ShapeGeometry.h"

namespace Engine {

void ParticleSystemRenderer::Awake() {
    system_ = GetComponent<ParticleSystem>();
}

void ParticleSystemRenderer::Render(RenderContext& context) {
    // Reset before the early return, so a frame without particles counts 0.
    drawn_ = 0;
    ParticleSystem* system = system_.Get();
    if (!system || system->particleCount() == 0) return;
    context.list->Begin(Key(context), nullptr, blendMode);
    for (const Particle& p : system->LiveParticles()) {
        Vector2 world = system->SimulationToWorld(p.position);
        float size = p.GetCurrentSize(*system);
        float half = size * 0.5f;
        if (size <= 0 || world.x + half < context.viewMin.x || world.x - half > context.viewMax.x ||
            world.y + half < context.viewMin.y || world.y - half > context.viewMax.y)
            continue;
        Color color = p.GetCurrentColor(*system) * DrawTint();
        // The shape is drawn at {1, 1}; this matrix alone gives it the particle's size.
        Affine2D m = context.worldToPixels * Affine2D::TRS(world, p.rotation3D.z, {size, size});
        ShapeGeometry::Shape(*context.list, m, shape, {1, 1}, color, color, 0);
        ++drawn_;
    }
}

}  // namespace Engine
