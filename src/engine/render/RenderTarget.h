#pragma once
// Where frames are drawn: an SDL renderer on a window, or a software renderer on a surface in
// memory (headless screenshots and tests, no display needed), with the glyph atlas and the draw
// list that belong to it.

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"

namespace Engine {

class Camera;
class Renderer;

class RenderTarget {
public:
    // A software renderer drawing into width x height pixels of memory.
    static std::unique_ptr<RenderTarget> Offscreen(int width, int height, std::string& error);
    // A renderer on the window (accelerated when the system offers it, else software).
    static std::unique_ptr<RenderTarget> ForWindow(SDL_Window* window, bool vsync, std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    GlyphAtlas& atlas() { return *atlas_; }
    DrawList& list() { return list_; }
    bool offscreen() const { return surface_ != nullptr; }
    // Size of the output in pixels.
    int width() const;
    int height() const;

    // Draw one frame of the loaded scenes: every camera's world, its shape drawers, then the
    // overlays (the interface). Not presented: the window front end does that.
    void Render();
    // The pixels of what was drawn last, RGBA rows from the top; false when they cannot be read.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    RenderTarget() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> changed_;
    int lastDrawCalls_ = 0;
};

}  // namespace Engine
