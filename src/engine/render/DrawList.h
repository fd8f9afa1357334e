#pragma once
// The frame's one draw list. Renderers and the interface add items (triangles in target pixels,
// a texture or none, a blend mode and a clip); Flush sorts the items by key once and draws runs
// of items that share texture, blend and clip with one SDL_RenderGeometry call each.
//
// Buffers keep their capacity between frames, so a warm frame allocates nothing.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace Engine {

// How a shape mixes with what is behind it. Transparent (0) is ordinary alpha blending.
enum class ShapeBlendMode { Transparent = 0, Additive = 1, Multiplicative = 2, Opaque = 3 };

// Draw order: lexicographic on (pass, layer, order), then the order items were added.
struct DrawKey {
    int32_t pass = 0;
    int32_t layer = 0;
    int32_t order = 0;
};

// A clip rectangle in target pixels (y down); w < 0 means no clip.
struct DrawClip {
    int x = 0, y = 0, w = -1, h = -1;
    bool operator==(const DrawClip&) const = default;
};

class DrawList {
public:
    void Clear();

    // Start a new item; the vertices and triangles added until the next Begin belong to it.
    void Begin(DrawKey key, SDL_Texture* texture = nullptr,
               ShapeBlendMode blend = ShapeBlendMode::Transparent);
    void SetClip(const DrawClip& clip) { clip_ = clip; }
    const DrawClip& clip() const { return clip_; }

    // Add a vertex (target pixels, y down) to the current item; returns its index within the item.
    uint32_t Vertex(Vector2 pixel, SDL_Color color, Vector2 uv = {}) {
        vertices_.push_back({{pixel.x, pixel.y}, color, {uv.x, uv.y}});
        return uint32_t(vertices_.size() - items_.back().firstVertex - 1);
    }
    // The index the next vertex will get within the current item.
    uint32_t NextIndex() const { return uint32_t(vertices_.size() - items_.back().firstVertex); }
    void Triangle(uint32_t i0, uint32_t i1, uint32_t i2) {
        indices_.push_back(int(i0));
        indices_.push_back(int(i1));
        indices_.push_back(int(i2));
    }
    void Quad(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t i3) {
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    }

    // Sort and draw everything added since Clear. Returns the number of geometry calls made. With
    // a surface (the offscreen target behind a software renderer), untextured geometry and
    // registered textures are rasterised straight into it (SoftRaster.h), in bands of rows on the
    // worker threads; the rest goes to the renderer, in the same order.
    int Flush(SDL_Renderer* renderer, SDL_Surface* direct = nullptr);

    size_t itemCount() const { return items_.size(); }
    size_t vertexCount() const { return vertices_.size(); }

    static SDL_Color ToSdl(const Color& c) {
        auto u = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {u(c.r), u(c.g), u(c.b), u(c.a)};
    }

private:
    struct Item {
        DrawKey key;
        uint32_t sequence;
        SDL_Texture* texture;
        ShapeBlendMode blend;
        DrawClip clip;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
    };
    // A run of items in draw order (order_[from, to)) rasterised straight into the surface.
    struct DirectRun {
        uint32_t from, to;
        bool rects;  // upright one-colour rectangles (one item)
    };
    struct Rows {
        float top, bottom;
    };
    void CloseItem();
    void DrawDirect(SDL_Surface& target);
    // Only upright rectangles of one colour each, made as Quad(v, v+1, v+2, v+3).
    bool IsRects(const Item& item) const;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<DirectRun> direct_;
    std::vector<Rows> rows_;  // by place in order_, for the items of direct_
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    DrawClip clip_;
};

}  // namespace Engine
