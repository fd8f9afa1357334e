#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Workers.h"
#include "engine/render/SoftRaster.h"

namespace Engine {

namespace {
SDL_BlendMode ToSdlBlend(ShapeBlendMode mode) {
    switch (mode) {
        case ShapeBlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case ShapeBlendMode::Multiplicative:
            return SDL_BLENDMODE_MOD;
        case ShapeBlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// The pixels an upright quad covers, its corners rounded to pixel edges (the pixel centres inside it,
// as its two triangles would cover them).
SDL_Rect PixelRect(const SDL_Vertex* v) {
    float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    int rx = int(std::lround(x0)), ry = int(std::lround(y0));
    return {rx, ry, int(std::lround(x1)) - rx, int(std::lround(y1)) - ry};
}
}  // namespace

bool DrawList::IsRects(const Item& it) const {
    if (it.texture || it.vertexCount == 0 || it.vertexCount % 4 != 0 ||
        it.indexCount != it.vertexCount / 4 * 6)
        return false;
    for (uint32_t q = 0; q < it.vertexCount; q += 4) {
        const int* k = &indices_[it.firstIndex + q / 4 * 6];
        int b = int(q);
        if (k[0] != b || k[1] != b + 1 || k[2] != b + 2 || k[3] != b || k[4] != b + 2 || k[5] != b + 3)
            return false;
        const SDL_Vertex* v = &vertices_[it.firstVertex + q];
        for (int n = 1; n < 4; ++n)
            if (std::memcmp(&v[n].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
        // Corners in order around an upright rectangle: edges alternate horizontal and vertical.
        bool h0 = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                  v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
        bool v0 = v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                  v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y;
        if (!h0 && !v0) return false;
    }
    return true;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
    clip_ = {};
}

void DrawList::CloseItem() {
    if (items_.empty()) return;
    Item& it = items_.back();
    it.vertexCount = uint32_t(vertices_.size()) - it.firstVertex;
    it.indexCount = uint32_t(indices_.size()) - it.firstIndex;
    // Untextured geometry that is fully opaque needs no blending. SDL's software rasteriser blends
    // each triangle through a temporary surface, so this is what keeps the offscreen renderer fast.
    if (!it.texture && it.blend == ShapeBlendMode::Transparent) {
        bool opaque = true;
        for (uint32_t k = it.firstVertex; k < it.firstVertex + it.vertexCount && opaque; ++k)
            opaque = vertices_[k].color.a == 255;
        if (opaque) it.blend = ShapeBlendMode::Opaque;
    }
}

void DrawList::Begin(DrawKey key, SDL_Texture* texture, ShapeBlendMode blend) {
    CloseItem();
    // An item that got nothing is reused rather than left for the sort.
    if (!items_.empty() && items_.back().indexCount == 0) {
        vertices_.resize(items_.back().firstVertex);
        items_.pop_back();
    }
    items_.push_back({key, uint32_t(items_.size()), texture, blend, clip_, uint32_t(vertices_.size()), 0,
                      uint32_t(indices_.size()), 0});
}

// Draws what was gathered for the surface, the target's rows split in bands drawn at once on the
// worker threads. A pixel's colour depends only on the items covering it, in their order, so the
// bands give the same pixels as one pass over the whole target.
void DrawList::DrawDirect(SDL_Surface& target) {
    // The rows each item may touch, so that a band passes over the items outside it at once. An
    // item with a coordinate that is not a number is given every row.
    for (const DirectRun& run : direct_)
        for (uint32_t k = run.from; k < run.to; ++k) {
            const Item& it = items_[order_[k]];
            float top = 1e30f, bottom = -1e30f;
            for (uint32_t n = it.firstVertex; n < it.firstVertex + it.vertexCount; ++n) {
                float y = vertices_[n].position.y;
                if (!(y == y)) {
                    top = -1e30f, bottom = 1e30f;
                    break;
                }
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            rows_[k] = {top, bottom};
        }

    // Twice as many bands as threads, so that a thread done early takes another while a crowded
    // band is still drawn; at least 32 rows a band, below which waking the threads costs more than
    // it saves. One thread draws the target in one pass.
    const int threads = Workers::Count();
    const int bands = threads == 1 ? 1 : std::clamp(target.h / 32, 1, 2 * threads);
    Workers::ParallelFor(bands, [&](int band) {
        const int y0 = target.h * band / bands, y1 = target.h * (band + 1) / bands;
        auto within = [&](const DrawClip& c) {
            if (c.w < 0) return DrawClip{0, y0, target.w, y1 - y0};
            int top = std::max(c.y, y0), bottom = std::min(c.y + c.h, y1);
            return DrawClip{c.x, top, c.w, bottom - top};
        };
        for (const DirectRun& run : direct_) {
            SDL_Texture* texture = items_[order_[run.from]].texture;
            const SoftRaster::TexturePixels* pixels = texture ? SoftRaster::Find(texture) : nullptr;
            for (uint32_t k = run.from; k < run.to; ++k) {
                // One row of slack each way: a pixel row is drawn when its centre is inside.
                if (rows_[k].bottom < float(y0) - 1 || rows_[k].top > float(y1) + 1) continue;
                const Item& it = items_[order_[k]];
                DrawClip clip = within(it.clip);
                if (clip.h <= 0) continue;
                if (!run.rects) {
                    SoftRaster::Triangles(target, vertices_.data() + it.firstVertex,
                                          indices_.data() + it.firstIndex, int(it.indexCount), pixels,
                                          it.blend, clip);
                    continue;
                }
                for (uint32_t q = 0; q < it.vertexCount; q += 4) {
                    const SDL_Vertex* v = &vertices_[it.firstVertex + q];
                    SDL_Rect r = PixelRect(v);
                    SoftRaster::FillRect(target, r.x, r.y, r.w, r.h, v[0].color, it.blend, clip);
                }
            }
        }
    });
    direct_.clear();
}

int DrawList::Flush(SDL_Renderer* renderer, SDL_Surface* direct) {
    CloseItem();
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    rows_.resize(order_.size());
    std::sort(order_.begin(), order_.end(), [this](uint32_t x, uint32_t y) {
        const Item& a = items_[x];
        const Item& b = items_[y];
        if (a.key.pass != b.key.pass) return a.key.pass < b.key.pass;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        return a.sequence < b.sequence;
    });

    int calls = 0;
    auto setState = [&](const Item& it) {
        if (it.clip.w >= 0) {
            SDL_Rect r{it.clip.x, it.clip.y, it.clip.w, it.clip.h};
            SDL_RenderSetClipRect(renderer, &r);
        } else {
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        SDL_BlendMode mode = ToSdlBlend(it.blend);
        if (it.texture) SDL_SetTextureBlendMode(it.texture, mode);
        SDL_SetRenderDrawBlendMode(renderer, mode);
    };
    // Drawing straight into the surface must follow what the renderer still has queued, and what
    // is gathered for the surface is drawn before the renderer is given anything more.
    bool queued = true;
    auto drawDirect = [&](size_t from, size_t to, bool rects) {
        if (queued) SDL_RenderFlush(renderer);
        queued = false;
        direct_.push_back({uint32_t(from), uint32_t(to), rects});
        ++calls;
    };
    size_t i = 0;
    while (i < order_.size()) {
        const Item& first = items_[order_[i]];
        const SoftRaster::TexturePixels* pixels = first.texture ? SoftRaster::Find(first.texture) : nullptr;
        bool rasterise = direct && (!first.texture || pixels);
        if (rasterise && IsRects(first)) {
            drawDirect(i, i + 1, true);
            ++i;
            continue;
        }
        if (rasterise) {
            // Every following item of the same texture, blend and clip, straight from the list.
            size_t j = i + 1;
            for (; j < order_.size(); ++j) {
                const Item& it = items_[order_[j]];
                if (it.texture != first.texture || it.blend != first.blend || !(it.clip == first.clip)) break;
            }
            drawDirect(i, j, false);
            i = j;
            continue;
        }
        if (!direct_.empty()) DrawDirect(*direct);
        queued = true;
        if (IsRects(first)) {
            // Upright one-colour rectangles are filled as rectangles: the software renderer fills
            // those far faster than the same two triangles.
            setState(first);
            for (uint32_t q = 0; q < first.vertexCount; q += 4) {
                const SDL_Vertex* v = &vertices_[first.firstVertex + q];
                SDL_SetRenderDrawColor(renderer, v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a);
                SDL_Rect r = PixelRect(v);
                if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer, &r);
            }
            ++calls;
            ++i;
            continue;
        }
        batchVertices_.clear();
        batchIndices_.clear();
        size_t j = i;
        for (; j < order_.size(); ++j) {
            const Item& it = items_[order_[j]];
            if (it.texture != first.texture || it.blend != first.blend || !(it.clip == first.clip) ||
                IsRects(it))
                break;
            int base = int(batchVertices_.size());
            batchVertices_.insert(batchVertices_.end(), vertices_.begin() + it.firstVertex,
                                  vertices_.begin() + it.firstVertex + it.vertexCount);
            for (uint32_t k = 0; k < it.indexCount; ++k)
                batchIndices_.push_back(indices_[it.firstIndex + k] + base);
        }
        i = j;
        if (batchIndices_.empty()) continue;
        setState(first);
        SDL_RenderGeometry(renderer, first.texture, batchVertices_.data(), int(batchVertices_.size()),
                           batchIndices_.data(), int(batchIndices_.size()));
        ++calls;
    }
    if (!direct_.empty()) DrawDirect(*direct);
    SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
}

}  // namespace Engine
