#pragma once
// Text in the world (floating damage numbers, labels): rich text laid out around the object's
// position by its alignment, or in a box of the given size centred on it. Sizes are world units.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class TextRenderer : public Renderer {
public:
    TextRenderer() {
        style.fontSize = 1;
        style.alignment = TextAnchor::MiddleCenter;
        style.wrap = false;
    }

    std::string text;
    TextStyle style;
    Vector2 boxSize{0, 0};  // 0 x 0: no box, the text is placed about the object by its alignment

    Color color() const { return style.color; }
    void SetColor(Color c) { style.color = c; }
    // Alpha of every glyph, on top of the colours of the text's tags.
    float alpha = 1;

    void Render(RenderContext& context) override;

private:
    TextLayout layout_;
};

}  // namespace Engine
