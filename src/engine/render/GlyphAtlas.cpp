/*
 * Renders glyphs on first use and packs them into texture pages. Get returns a cached glyph or
 * draws a new one with SDL2_ttf, has Place find room for it, and uploads the pixels. For a
 * software renderer each page also keeps a copy of its pixels in memory, registered with
 * SoftRaster. When the pages run out, Place sets overflow_ and the next BeginFrame empties the
 * atlas, so BeginFrame must run before any glyph of the new frame is fetched.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/render/SoftRaster.h"

namespace Engine {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    keepPixels_ =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

GlyphAtlas::~GlyphAtlas() {
    Clear();
}

void GlyphAtlas::BeginFrame() {
    if (overflow_) Clear();
    overflow_ = false;
}

// Pages and glyphs go together, because cached glyphs point at the page textures. SoftRaster must
// forget a texture before its pixel copy is freed with the page.
void GlyphAtlas::Clear() {
    for (auto& p : pages_) {
        SoftRaster::ForgetTexture(p.texture);
        SDL_DestroyTexture(p.texture);
    }
    pages_.clear();
    glyphs_.clear();
}

// Fills the last page in rows, or shelves, each as high as its tallest glyph, with one empty pixel
// between neighbours. After a 10 pixel wide glyph at x 0, the next one starts at 11. If the last
// page has no room, the first attempt adds a page and the second places the glyph there.
bool GlyphAtlas::Place(int w, int h, Page*& page, int& x, int& y) {
    const int pad = 1;
    if (w + pad > PageSize || h + pad > PageSize) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.shelfX + w + pad > PageSize) {  // next shelf
                p.shelfY += p.shelfHeight + pad;
                p.shelfX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + h + pad <= PageSize) {
                page = &p;
                x = p.shelfX;
                y = p.shelfY;
                p.shelfX += w + pad;
                p.shelfHeight = std::max(p.shelfHeight, h);
                return true;
            }
        }
        // When every page is full the atlas starts over at the next frame (textures of this frame's
        // draw list must live until it is drawn); until then new glyphs are not drawn.
        if (int(pages_.size()) >= MaxPages) {
            overflow_ = true;
            return false;
        }
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           PageSize, PageSize);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Start from transparent pixels.
        std::vector<uint32_t> zero(size_t(PageSize) * 64, 0);
        // A new texture has undefined contents and Get writes only the glyph rectangles, so the
        // gaps between them must be cleared here. One strip of 64 zero rows is uploaded
        // repeatedly.
        for (int row = 0; row < PageSize; row += 64) {
            SDL_Rect r{0, row, PageSize, 64};
            SDL_UpdateTexture(t, &r, zero.data(), PageSize * 4);
        }
        pages_.push_back({t, 0, 0, 0, nullptr, nullptr});
        if (keepPixels_) {
            Page& p = pages_.back();
            p.pixels = std::make_unique<uint32_t[]>(size_t(PageSize) * PageSize);    // zeroed: transparent
            p.clearRun = std::make_unique<uint16_t[]>(size_t(PageSize) * PageSize);  // zeroed: not known
            SoftRaster::RegisterTexture(t, {p.pixels.get(), PageSize, PageSize, PageSize, p.clearRun.get()});
        }
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::Get(FontFace& face, uint32_t codePoint) {
    // Code points fit in the low 21 bits, the pixel size starts at bit 21 and bold is bit 40, so
    // different glyphs cannot share a key.
    uint64_t key = uint64_t(codePoint) | (uint64_t(face.pixelSize()) << 21) | (uint64_t(face.bold()) << 40);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    AtlasGlyph g;
    const GlyphMetrics& m = face.Metrics(codePoint);
    // A glyph without visible area, such as a space, skips the drawing and is cached with no
    // texture.
    if (m.maxx > m.minx && m.maxy > m.miny) {
        // Drawn in white, so that the vertex colour can tint it and one image serves every text
        // colour.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font(), codePoint, SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            Page* page = nullptr;
            int x = 0, y = 0;
            bool placed = argb && Place(argb->w, argb->h, page, x, y);
            if (placed) {
                SDL_Rect r{x, y, argb->w, argb->h};
                SDL_UpdateTexture(page->texture, &r, argb->pixels, argb->pitch);
                if (page->pixels)
                    for (int row = 0; row < argb->h; ++row) {
                        size_t at = size_t(y + row) * PageSize + size_t(x);
                        // Copied row by row, since the surface's pitch and the page's row length
                        // differ.
                        std::memcpy(
                            &page->pixels[at],
                            static_cast<const uint8_t*>(argb->pixels) + size_t(row) * size_t(argb->pitch),
                            size_t(argb->w) * 4);
                        // Counted from the glyph's right edge leftwards, so a run never reaches
                        // into a neighbour packed later.
                        uint16_t run = 0;
                        // Each entry counts the transparent pixels from there to the right, itself
                        // included, up to the first visible one or the glyph's edge. Alphas 0, 0,
                        // 255, 0 give runs 2, 1, 0, 1.
                        for (int k = argb->w - 1; k >= 0; --k) {
                            run = page->pixels[at + size_t(k)] >> 24 ? 0 : uint16_t(run + 1);
                            page->clearRun[at + size_t(k)] = run;
                        }
                    }
                g.texture = page->texture;
                g.width = argb->w;
                g.height = argb->h;
                g.u0 = float(x) / PageSize;
                g.v0 = float(y) / PageSize;
                g.u1 = float(x + argb->w) / PageSize;
                g.v1 = float(y + argb->h) / PageSize;
                // SDL2_ttf draws a glyph as a one-letter line: the pen starts left of a negative
                // bearing and the top is the ascent, or the glyph's top when it rises above it.
                g.offsetX = std::min(0, m.minx);
                g.offsetTop = std::max(face.ascent(), m.maxy);
            }
            // argb may be s itself, which must be freed only once.
            if (argb && argb != s) SDL_FreeSurface(argb);
            SDL_FreeSurface(s);
            // Not cached, so that a glyph refused by a full atlas is tried again once BeginFrame
            // has emptied it.
            if (!placed) {
                static const AtlasGlyph none;
                return none;
            }
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace Engine
