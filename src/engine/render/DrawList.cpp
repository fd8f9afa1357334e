#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

int DrawList::Flush(SDL_Renderer* renderer, SDL_Surface* direct) {
    CloseItem();
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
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
    // Drawing straight into the surface must follow what the renderer still has queued.
    bool queued = true;
    auto drawDirect = [&] {
        if (queued) SDL_RenderFlush(renderer);
        queued = false;
    };
    size_t i = 0;
    while (i < order_.size()) {
        const Item& first = items_[order_[i]];
        const SoftRaster::TexturePixels* pixels = first.texture ? SoftRaster::Find(first.texture) : nullptr;
        bool rasterise = direct && (!first.texture || pixels);
        if (rasterise && IsRects(first)) {
            drawDirect();
            for (uint32_t q = 0; q < first.vertexCount; q += 4) {
                const SDL_Vertex* v = &vertices_[first.firstVertex + q];
                float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
                float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
                float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
                float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
                int rx = int(std::lround(x0)), ry = int(std::lround(y0));
                SoftRaster::FillRect(*direct, rx, ry, int(std::lround(x1)) - rx, int(std::lround(y1)) - ry,
                                     v[0].color, first.blend, first.clip);
            }
            ++calls;
            ++i;
            continue;
        }
        if (rasterise) {
            // Every following item of the same texture, blend and clip, straight from the list.
            drawDirect();
            size_t j = i;
            for (; j < order_.size(); ++j) {
                const Item& it = items_[order_[j]];
                if (it.texture != first.texture || it.blend != first.blend || !(it.clip == first.clip)) break;
                SoftRaster::Triangles(*direct, vertices_.data() + it.firstVertex,
                                      indices_.data() + it.firstIndex, int(it.indexCount), pixels, it.blend,
                                      it.clip);
            }
            i = j;
            ++calls;
            continue;
        }
        queued = true;
        if (IsRects(first)) {
            // Upright one-colour rectangles are filled as rectangles: the software renderer fills
            // those far faster than the same two triangles.
            setState(first);
            for (uint32_t q = 0; q < first.vertexCount; q += 4) {
                const SDL_Vertex* v = &vertices_[first.firstVertex + q];
                float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
                float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
                float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
                float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
                SDL_SetRenderDrawColor(renderer, v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a);
                // Pixel centres inside the rectangle, as the triangles would cover them.
                SDL_Rect r{int(std::lround(x0)), int(std::lround(y0)),
                           int(std::lround(x1)) - int(std::lround(x0)),
                           int(std::lround(y1)) - int(std::lround(y0))};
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
    SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
}

}  // namespace Engine
