/*
 * Draws the points as one polyline under the renderer's sorting key, tinted at both ends.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/ShapeGeometry.h"

namespace Engine {

void LineRenderer::Render(RenderContext& context) {
    if (points_.size() < 2) return;
    // The right-hand map applies first: object to world, then world to pixels.
    Affine2D m = useWorldSpace ? context.worldToPixels : context.worldToPixels * LocalToWorld();
    context.list->Begin(Key(context));
    ShapeGeometry::Polyline(*context.list, m, points_.data(), int(points_.size()), startWidth, endWidth,
                            startColor * DrawTint(), endColor * DrawTint(), loop);
}

}  // namespace Engine
