#pragma once
// The offscreen target's own rasteriser: triangles of the draw list written straight into the
// target's RGBA32 pixels, in place of the software renderer's triangle path (which blends every
// triangle through a temporary surface of its own and so allocates per triangle).
//
// Coverage follows pixel centres: a pixel is drawn when its centre lies in the triangle, with
// half-open spans so that triangles sharing an edge never draw a pixel twice. Colours are
// interpolated across a triangle; textures are sampled at the nearest texel. Blending is the
// renderer's: alpha blending, additive, modulate and none, within a clip rectangle. Textures are
// drawn only when their pixels were registered (the glyph atlas registers its pages); the caller
// sends the others to the renderer. Calls whose clips share no pixel may run on several threads at
// once (the draw list draws the rows of the target in bands).

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/render/DrawList.h"

namespace Engine {

class SoftRaster {
public:
    // A texture's pixels as ARGB8888 words, pitch in words. The texture's owner keeps them alive
    // and forgets them before it destroys the texture.
    struct TexturePixels {
        const uint32_t* argb = nullptr;
        int width = 0, height = 0, pitch = 0;
        // Optional, same layout: how many texels from this one rightwards are fully transparent
        // (0 where the texel shows, or where that is not known), so spans skip the empty runs.
        const uint16_t* clearRun = nullptr;
    };
    static void RegisterTexture(SDL_Texture* texture, TexturePixels pixels);
    static void ForgetTexture(SDL_Texture* texture);
    static const TexturePixels* Find(SDL_Texture* texture);

    // Draw indexed triangles into an RGBA32 surface.
    static void Triangles(SDL_Surface& target, const SDL_Vertex* vertices, const int* indices, int indexCount,
                          const TexturePixels* texture, ShapeBlendMode blend, const DrawClip& clip);
    // Fill a rectangle of pixels (x, y, w, h) with one colour.
    static void FillRect(SDL_Surface& target, int x, int y, int w, int h, SDL_Color color,
                         ShapeBlendMode blend, const DrawClip& clip);
};

}  // namespace Engine
