/*
 * Lays text out at its on-screen pixel size and draws it through the object's transform.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Engine {

void TextRenderer::Render(RenderContext& context) {
    if (text.empty() || !context.atlas) return;
    float pixelsPerLocal = context.pixelsPerUnit * std::fabs(transform().lossyScale().y);
    if (pixelsPerLocal <= 0 || style.fontSize * pixelsPerLocal < 1) return;
    layout_.Update(text, style, boxSize, pixelsPerLocal);
    Vector2 topLeft{-boxSize.x / 2, boxSize.y / 2};
    // The layout is in pixels with y down from the box's top left; at 50 pixels per unit each of
    // its pixels becomes 1/50 unit, y flipped.
    Affine2D toPixels = context.worldToPixels * LocalToWorld() * Affine2D::Translate(topLeft) *
                        Affine2D::Scale({1 / pixelsPerLocal, -1 / pixelsPerLocal});
    layout_.Draw(*context.list, *context.atlas, Key(context), toPixels,
                 DrawTint().WithAlpha(DrawTint().a * alpha));
}

}  // namespace Engine
