#pragma once
// Fonts: DejaVu Sans (regular and bold) through SDL2_ttf, opened once per pixel size, with the
// metrics of every glyph cached. The glyph images live in a GlyphAtlas per renderer.
//
// When a font file is missing the library says so once, clearly, and text draws nothing; the game
// goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct GlyphMetrics {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
};

class FontFace {
public:
    FontFace(TTF_Font* font, bool bold, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    TTF_Font* font() const { return font_; }
    bool bold() const { return bold_; }
    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int lineSkip() const { return lineSkip_; }

    const GlyphMetrics& Metrics(uint32_t codePoint);
    int Kerning(uint32_t previous, uint32_t codePoint) const;
    // Whether the font has a glyph of its own for this code point.
    bool Provides(uint32_t codePoint) const;

private:
    TTF_Font* font_;
    bool bold_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<uint32_t, GlyphMetrics> metrics_;
};

class FontLibrary {
public:
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 400;

    // The face at a pixel size (clamped to the range above); nullptr when the font is missing.
    static FontFace* Get(bool bold, int pixelSize);
    // Both faces can be opened.
    static bool Available();
    // Use other font files (tests); closes every open face.
    static void SetFontFiles(std::string regular, std::string bold);
    static const std::string& RegularFile();
    static const std::string& BoldFile();
    // Close every face and SDL2_ttf.
    static void Shutdown();
    // Changes whenever faces are closed: layouts holding faces of an older generation rebuild.
    static uint32_t generation();
};

// Decode one UTF-8 code point at text[i], advancing i; malformed bytes decode as U+FFFD.
uint32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace Engine
