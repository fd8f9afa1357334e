#pragma once
// Glyph images of one renderer, packed on demand into large textures (rows of glyphs on pages of
// 1024 x 1024), so that all the text of a frame draws from a few textures in few calls.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"

namespace Engine {

struct AtlasGlyph {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    // Placement: left = pen x + offsetX, top = baseline - offsetTop (pixels, y down).
    int offsetX = 0, offsetTop = 0;
};

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 16;

    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of face for codePoint, rendered and packed the first time it is asked for.
    const AtlasGlyph& Get(FontFace& face, uint32_t codePoint);
    // Called before a frame is drawn: an atlas that overflowed starts over.
    void BeginFrame();
    size_t pageCount() const { return pages_.size(); }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Page {
        SDL_Texture* texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        // A copy of the pixels for the offscreen rasteriser (see SoftRaster.h), on software renderers.
        std::unique_ptr<uint32_t[]> pixels;
        // Runs of transparent texels within each glyph's rows (SoftRaster::TexturePixels::clearRun).
        std::unique_ptr<uint16_t[]> clearRun;
    };
    bool Place(int w, int h, Page*& page, int& x, int& y);
    void Clear();

    SDL_Renderer* renderer_;
    bool keepPixels_ = false;  // a software renderer: the rasteriser reads the pages itself
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    bool overflow_ = false;
};

}  // namespace Engine
