/*
 * Draws an image as its sprite's shape, whole or cut by the fill amount, then the sprite's glyph
 * centred over it. Both use the same tint and the same local-to-pixel matrix.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Engine {

void Image::SetNativeSize() {
    rectTransform().SetSizeDelta(sprite.size * 100.0f);
}

void Image::Populate(UIDrawContext& context) {
    Rect r = rectTransform().rect();
    // An empty rect draws neither shape nor glyph.
    if (r.width <= 0 || r.height <= 0) return;
    Color tint = FinalColor(context);
    Affine2D m = context.ScreenToPixels() * LocalToScreen();
    context.list->Begin(context.key);
    if (type == Type::Filled) {
        ShapeGeometry::FilledShape(*context.list, m, sprite.shape, r.min(), r.size(), sprite.color * tint,
                                   fillMethod, fillOrigin, fillAmount_, fillClockwise);
    } else {
        ShapeGeometry::Shape(*context.list, m * Affine2D::Translate(r.center()), sprite.shape, r.size(),
                             sprite.color * tint, sprite.outlineColor * tint, sprite.outlineWidth);
    }
    if (sprite.glyph.empty() || !context.atlas) return;
    float pixelsPerLocal = std::fabs(transform().lossyScale().y);
    TextStyle style;
    style.fontSize = r.height * sprite.glyphScale;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = false;
    style.richText = false;
    // Also catches a zero scale, which would otherwise divide by zero below.
    if (style.fontSize * pixelsPerLocal < 1) return;
    glyph_.Update(sprite.glyph, style, r.size(), pixelsPerLocal);
    // Glyph layout is in pixels, y down from the top left corner. With a rect top at 50 and a
    // scale of 2, layout y 20 becomes local y 40.
    Affine2D toPixels = m * Affine2D::Translate({r.x, r.y + r.height}) *
                        Affine2D::Scale({1 / pixelsPerLocal, -1 / pixelsPerLocal});
    glyph_.Draw(*context.list, *context.atlas, context.key, toPixels, sprite.glyphColor * tint);
}

}  // namespace Engine
