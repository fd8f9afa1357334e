/*
 * Lays out a string and draws it into the interface's draw list. layout_ holds the text as drawn,
 * while measure_ serves the preferred sizes, so measuring with other settings leaves the drawn
 * layout alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Canvas::MarkLayoutDirty();  // a text's size may place its neighbours
}

TextStyle Text::Style() const {
    TextStyle s;
    s.fontSize = fontSize;
    s.color = color;
    s.bold = bold;
    s.alignment = alignment;
    s.wrap = wordWrap;
    s.richText = richText;
    return s;
}

float Text::PixelScale() const {
    float s = std::fabs(transform().lossyScale().y);
    return s > 1e-6f ? s : Graphics::scaleFactor();
}

const TextLayout& Text::layout() {
    layout_.Update(text_, Style(), rectTransform().rect().size(), PixelScale());
    return layout_;
}

float Text::preferredWidth() {
    TextStyle s = Style();
    s.wrap = false;
    measure_.Update(text_, s, {0, 0}, PixelScale());
    return measure_.textSize().x;
}

float Text::preferredHeight() {
    // The height depends on the rect's current width, so set the width before asking.
    measure_.Update(text_, Style(), {rectTransform().rect().width, 0}, PixelScale());
    return measure_.textSize().y;
}

void Text::Populate(UIDrawContext& context) {
    if (text_.empty() || !context.atlas) return;
    Rect r = rectTransform().rect();
    float ps = PixelScale();
    layout_.Update(text_, Style(), r.size(), ps);
    Color tint = stateTint();
    tint.a *= context.alpha;
    // Read from the right: layout pixels are scaled to local units with y turned upwards, then
    // moved to the rect's top left. At scale 2 in a rect 100 by 40 centred on the origin, (40, 20)
    // becomes (20, -10) and then (-30, 10).
    Affine2D toPixels = context.ScreenToPixels() * LocalToScreen() *
                        Affine2D::Translate({r.x, r.y + r.height}) * Affine2D::Scale({1 / ps, -1 / ps});
    layout_.Draw(*context.list, *context.atlas, context.key, toPixels, tint);
}

}  // namespace Engine
