/*
 * Adds a sprite to the context's draw list: first the shape, then the glyph, laid out in target
 * pixels and drawn with the same key over it.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/ShapeGeometry.h"

namespace Engine {

void SpriteRenderer::Render(RenderContext& context) {
    Color mul = color * DrawTint();
    Affine2D local = LocalToWorld();
    // The mirror acts in the object's own space, before its transform. The glyph's matrix below
    // leaves it out, so a flipped sprite keeps readable text.
    if (flipX || flipY) local = local * Affine2D::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    Affine2D m = context.worldToPixels * local;
    DrawKey key = Key(context);
    context.list->Begin(key);
    ShapeGeometry::Shape(*context.list, m, sprite.shape, sprite.size, sprite.color * mul,
                         sprite.outlineColor * mul, sprite.outlineWidth);
    if (sprite.glyph.empty() || !context.atlas) return;

    // The glyph is laid out in pixels of the target at its size on screen, centred on the object.
    float unitsHigh = sprite.size.y * sprite.glyphScale;
    float pixelsPerLocal = context.pixelsPerUnit * std::fabs(transform().lossyScale().y);
    // Besides skipping glyphs under a pixel high, this keeps a zero scale from reaching the
    // divisions by pixelsPerLocal.
    if (unitsHigh * pixelsPerLocal < 1) return;
    TextStyle style;
    style.fontSize = unitsHigh;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = false;
    style.richText = false;
    // In an empty box, centred text spreads evenly around the origin.
    glyph_.Update(sprite.glyph, style, {0, 0}, pixelsPerLocal);
    Affine2D toPixels =
        context.worldToPixels * LocalToWorld() * Affine2D::Scale({1 / pixelsPerLocal, -1 / pixelsPerLocal});
    glyph_.Draw(*context.list, *context.atlas, key, toPixels, sprite.glyphColor * mul);
}

bool SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
    Vector2 s = transform().lossyScale();
    // A 2 x 1 sprite at scale 1 without outline gives 2 * 0.7072 = 1.4144.
    float half =
        (std::max(std::fabs(sprite.size.x * s.x), std::fabs(sprite.size.y * s.y)) + sprite.outlineWidth * 2) *
        0.7072f;  // the half diagonal of the largest side: any rotation stays inside
    Vector2 p = transform().position();
    min = p - Vector2{half, half};
    max = p + Vector2{half, half};
    return true;
}

}  // namespace Engine
