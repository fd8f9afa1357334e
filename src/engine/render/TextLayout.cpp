/*
 * Turns a string into positioned glyphs and adds them to a draw list as textured quads. Update
 * compares its inputs with the stored ones and runs Build only on a difference. Build first walks
 * the text once, applying tags and breaking lines with x counted from each line's start, then
 * measures the lines and shifts them into the box. Draw reads that result and changes nothing in
 * the layout, so Update has to come first, and again after the font generation changes.
 */
#include "engine/render/TextLayout.h"

#include <cmath>
#include <cstring>

namespace Engine {

bool TextLayout::ParseColor(const std::string& value, Color& out) {
    std::string v = value;
    // One pair of matching quotes is removed; the length check keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') return Color::TryParseHtml(v.c_str(), out);
    static const struct {
        const char* name;
        Color color;
    } names[] = {
        {"white", Color::white()},       {"black", Color::black()},
        {"red", Color::red()},           {"green", Color::green()},
        {"blue", Color::blue()},         {"yellow", Color::yellow()},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    // Names match exactly, case included; an unknown one leaves out untouched.
    for (const auto& n : names)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

bool TextLayout::Update(const std::string& text, const TextStyle& style, Vector2 box, float pixelScale) {
    uint32_t generation = FontLibrary::generation();
    // The font generation is part of the key because the laid glyphs hold FontFace pointers
    // obtained under it.
    if (built_ && generation == fontGeneration_ && text == text_ && style == style_ && box == box_ &&
        pixelScale == scale_)
        return false;
    fontGeneration_ = generation;
    text_ = text;
    style_ = style;
    box_ = box;
    scale_ = pixelScale;
    built_ = true;
    Build();
    return true;
}

void TextLayout::Build() {
    glyphs_.clear();
    lines_.clear();
    colorStack_.clear();
    sizeStack_.clear();
    textSize_ = {};
    // The scale is a divisor further down, so zero or less gives an empty layout.
    if (text_.empty() || scale_ <= 0) return;

    Color color = style_.color;
    float size = style_.fontSize;
    int boldDepth = style_.bold ? 1 : 0;
    // -1 switches wrapping off; the test in the loop wants a positive width.
    const float maxWidth = style_.wrap && box_.x > 0 ? box_.x * scale_ : -1;

    lines_.push_back({});
    float penX = 0;
    uint32_t previous = 0;
    FontFace* previousFace = nullptr;
    // The last place the current line may be broken: the glyph index after a space, and the pen
    // there.
    size_t breakAt = 0;
    bool canBreak = false;

    // Closes the current line and opens the next at the coming glyph. Clearing previousFace stops
    // kerning across the break, and clearing canBreak drops a break place that belongs to the
    // finished line.
    auto newLine = [&]() {
        lines_.back().count = glyphs_.size() - lines_.back().first;
        lines_.push_back({glyphs_.size()});
        penX = 0;
        previousFace = nullptr;
        canBreak = false;
    };

    size_t i = 0;
    while (i < text_.size()) {
        if (style_.richText && text_[i] == '<') {
            size_t close = text_.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text_.substr(i + 1, close - i - 1);
                // Stays true only for a tag that was applied. Otherwise i has not moved, and the
                // '<' goes on to be laid out as an ordinary character.
                bool known = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) {
                        colorStack_.push_back(color);
                        color = c;
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    // A closing tag without an opening one falls back to the style's colour.
                    if (!colorStack_.empty()) {
                        color = colorStack_.back();
                        colorStack_.pop_back();
                    } else {
                        color = style_.color;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    std::string v = tag.substr(5);
                    char* end = nullptr;
                    float n = std::strtof(v.c_str(), &end);
                    if (end != v.c_str() && n > 0) {
                        sizeStack_.push_back(size);
                        // A percentage refers to the style's size, not the enclosing tag's: with a
                        // base of 40, <size=50%> inside <size=80> gives 20.
                        size = (*end == '%') ? style_.fontSize * n / 100.0f : n;
                    } else {
                        known = false;
                    }
                } else if (tag == "/size") {
                    if (!sizeStack_.empty()) {
                        size = sizeStack_.back();
                        sizeStack_.pop_back();
                    } else {
                        size = style_.fontSize;
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // This moves i past the character, so the continues below still advance.
        uint32_t cp = NextCodePoint(text_, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            newLine();
            continue;
        }
        // Faces come in whole pixel sizes: 36 units at scale 1.5 ask for 54.
        FontFace* face = FontLibrary::Get(boldDepth > 0, int(std::lround(size * scale_)));
        if (!face) return;  // the font is missing: no text (already reported)
        Line& line = lines_.back();
        line.ascent = std::max(line.ascent, face->ascent());
        line.lineSkip = std::max(line.lineSkip, face->lineSkip());
        const GlyphMetrics& m = face->Metrics(cp);
        // Kerning applies only between neighbours of one face, so a change of size or weight drops
        // it.
        if (previousFace == face) penX += float(face->Kerning(previous, cp));
        // A space never starts a wrap, and a word with no space before it on its line runs past
        // the box rather than being split. Example with width 100, letters 20 wide and a space of
        // 10, no kerning: in "aaa bbb" the second b would end at 110, so the first b moves from 70
        // to 0 and the pen from 90 to 20.
        if (maxWidth > 0 && cp != ' ' && penX + float(m.advance) > maxWidth && canBreak &&
            breakAt > line.first) {
            // Move the glyphs after the last space to a new line.
            size_t from = breakAt;
            // When nothing follows the space yet, the shift is the pen itself and the new line
            // starts at 0.
            float shift = from < glyphs_.size() ? glyphs_[from].x : penX;
            lines_.back().count = from - line.first;
            // Adding a line may reallocate lines_, so the reference line must not be used from
            // here on.
            lines_.push_back({from});
            for (size_t k = from; k < glyphs_.size(); ++k) glyphs_[k].x -= shift;
            penX -= shift;
            canBreak = false;
            Line& fresh = lines_.back();
            // The new line's height has to be gathered again from the glyphs it took over, since
            // they were measured into the previous line.
            for (size_t k = from; k < glyphs_.size(); ++k) {
                fresh.ascent = std::max(fresh.ascent, glyphs_[k].face->ascent());
                fresh.lineSkip = std::max(fresh.lineSkip, glyphs_[k].face->lineSkip());
            }
            fresh.ascent = std::max(fresh.ascent, face->ascent());
            fresh.lineSkip = std::max(fresh.lineSkip, face->lineSkip());
        }
        // x still counts from the line's start and the baseline is a placeholder; the alignment
        // pass sets both.
        glyphs_.push_back({cp, face, penX, 0, color});
        penX += float(m.advance);
        previous = cp;
        previousFace = face;
        if (cp == ' ') {
            breakAt = glyphs_.size();
            canBreak = true;
        }
    }
    lines_.back().count = glyphs_.size() - lines_.back().first;

    // Line widths (trailing spaces do not count), heights and alignment.
    float totalHeight = 0, widest = 0;
    for (Line& line : lines_) {
        if (line.lineSkip == 0) {  // an empty line takes the height of the base size
            if (FontFace* f = FontLibrary::Get(style_.bold, int(std::lround(style_.fontSize * scale_)))) {
                line.ascent = f->ascent();
                line.lineSkip = f->lineSkip();
            }
        }
        float w = 0;
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            const LaidGlyph& g = glyphs_[k];
            // x is still relative to the line here, so the right edge of the last visible glyph is
            // the width.
            if (g.codePoint != ' ') w = std::max(w, g.x + float(g.face->Metrics(g.codePoint).advance));
        }
        line.width = w;
        widest = std::max(widest, w);
        totalHeight += float(line.lineSkip);
    }
    textSize_ = {widest / scale_, totalHeight / scale_};

    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so column 2 and row
    // 1.
    int column = int(style_.alignment) % 3, row = int(style_.alignment) / 3;
    float boxW = box_.x * scale_, boxH = box_.y * scale_;
    // Text 40 high in a box of 100 starts at 30 when centred; in a box of height 0 it starts at
    // -20, half above the origin.
    float y = (boxH - totalHeight) * (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);
    for (Line& line : lines_) {
        float x = (boxW - line.width) * (column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f);
        float baseline = y + float(line.ascent);
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            // Whole pixels keep glyph edges on the layout's pixel grid.
            glyphs_[k].x = std::round(glyphs_[k].x + x);
            glyphs_[k].baseline = std::round(baseline);
        }
        y += float(line.lineSkip);
    }
}

void TextLayout::Draw(DrawList& list, GlyphAtlas& atlas, DrawKey key, const Affine2D& toPixels,
                      Color tint) const {
    // After a font generation change the stored faces are not touched; nothing is drawn until
    // Update has rebuilt the layout.
    if (glyphs_.empty() || fontGeneration_ != FontLibrary::generation()) return;
    SDL_Texture* current = nullptr;
    bool begun = false;
    for (const LaidGlyph& g : glyphs_) {
        const AtlasGlyph& a = atlas.Get(*g.face, g.codePoint);
        if (!a.texture) continue;
        // A new batch begins only when the atlas texture changes, so consecutive glyphs on one
        // page share it. The flag makes the first drawn glyph begin one too.
        if (!begun || a.texture != current) {
            list.Begin(key, a.texture);
            current = a.texture;
            begun = true;
        }
        // y runs down, so offsetTop is subtracted to climb from the baseline to the glyph's top
        // edge.
        float x0 = g.x + float(a.offsetX), y0 = g.baseline - float(a.offsetTop);
        float x1 = x0 + float(a.width), y1 = y0 + float(a.height);
        SDL_Color c = DrawList::ToSdl(g.color * tint);
        uint32_t v0 = list.Vertex(toPixels.Apply({x0, y0}), c, {a.u0, a.v0});
        uint32_t v1 = list.Vertex(toPixels.Apply({x1, y0}), c, {a.u1, a.v0});
        uint32_t v2 = list.Vertex(toPixels.Apply({x1, y1}), c, {a.u1, a.v1});
        uint32_t v3 = list.Vertex(toPixels.Apply({x0, y1}), c, {a.u0, a.v1});
        list.Quad(v0, v1, v2, v3);
    }
}

}  // namespace Engine
