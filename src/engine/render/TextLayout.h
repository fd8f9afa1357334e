#pragma once
// Laying out text: rich tags, word wrap and alignment in a box, in pixels of the current target,
// then drawing the glyphs from a GlyphAtlas. A layout is kept by its owner and rebuilt only when
// the text, its style, its box or the pixel scale change.
//
// Rich tags: <color=#RRGGBB[AA]> or <color=red> ... </color>, <b> ... </b>, <size=N> (design units)
// or <size=N%> ... </size>. A '<' that does not start a known tag is drawn as it stands.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextStyle {
    float fontSize = 36;  // design units (world units for world text)
    Color color = Color::white();
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
    uint32_t codePoint;
    FontFace* face;
    float x, baseline;  // pixels from the box's top-left, y down
    Color color;
};

class TextLayout {
public:
    // Lay out text in a box (design units; width <= 0 never wraps) at pixelScale pixels per unit.
    // Returns true when the layout was rebuilt.
    bool Update(const std::string& text, const TextStyle& style, Vector2 box, float pixelScale);

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    // The size the text takes, in design units.
    Vector2 textSize() const { return textSize_; }
    float pixelScale() const { return scale_; }

    // Add the glyphs to the list; toPixels maps the layout's space (pixels from the box's top-left,
    // y down) to target pixels. Every glyph's colour is multiplied by tint.
    void Draw(DrawList& list, GlyphAtlas& atlas, DrawKey key, const Affine2D& toPixels, Color tint) const;

    // Parse colour names and values as the <color> tag does.
    static bool ParseColor(const std::string& value, Color& out);

private:
    struct Line {
        size_t first = 0, count = 0;
        float width = 0;
        int ascent = 0, lineSkip = 0;
    };
    void Build();

    std::string text_;
    TextStyle style_;
    Vector2 box_;
    float scale_ = -1;
    uint32_t fontGeneration_ = 0;
    bool built_ = false;
    std::vector<LaidGlyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<Color> colorStack_;
    std::vector<float> sizeStack_;
    Vector2 textSize_;
};

}  // namespace Engine
