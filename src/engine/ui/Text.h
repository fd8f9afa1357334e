#pragma once
// Interface text in DejaVu Sans with rich tags (<color=...>, <b>, <size=...>), word wrap in the
// element's rect and alignment. The colour is the base colour of the text; tags override it.
// Labels do not take the pointer (a label on a button leaves the press to the button) unless
// raycastTarget is set.

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    float fontSize = 36;  // reference pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool richText = true;

    // The size the text needs: unwrapped width, and the height when wrapped in the current width.
    float preferredWidth();
    float preferredHeight();

    void Populate(UIDrawContext& context) override;

    // The current layout, for tests and measuring (laid out for the current scale).
    const TextLayout& layout();

private:
    TextStyle Style() const;
    float PixelScale() const;
    std::string text_;
    TextLayout layout_;
    TextLayout measure_;
};

}  // namespace Engine
