#pragma once
// The renderer's front: the main render target (the window, or an offscreen one), the letterboxed
// frame, the interface overlays and screenshots.
//
// Everything is laid out for a landscape reference frame of 1920 x 1080; the frame is scaled to fit
// the target and centred, with black bars where the shapes differ. Screen points are target pixels
// from the bottom left, y up.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class RenderTarget;
class DrawList;
class GlyphAtlas;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    Vector2 center() const { return {x + w / 2, y + h / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const ScreenRect&) const = default;
};

class Graphics {
public:
    static constexpr float ReferenceWidth = 1920;
    static constexpr float ReferenceHeight = 1080;

    // The main target; nullptr in a headless run that draws nothing.
    static RenderTarget* target();
    static void SetTarget(std::unique_ptr<RenderTarget> target);
    // Make an offscreen main target (tests, headless screenshots).
    static bool CreateOffscreenTarget(int width, int height, std::string& error);
    static void ReleaseTarget();

    // The target being drawn, else the main one: its size in pixels, or the reference size when
    // there is none.
    static Vector2 screenSize();
    // The letterboxed reference frame on the screen.
    static ScreenRect viewport();
    // Screen pixels per reference pixel.
    static float scaleFactor();

    // Draw a frame on the main target, when there is one.
    static void RenderFrame();
    // Draw the current state once on a fresh offscreen target of this size and read its pixels.
    static bool RenderOffscreen(int width, int height, std::vector<uint8_t>& rgba, std::string& error);

    // Drawn after every camera, in the order added (the interface canvases).
    using Overlay = std::function<void(RenderTarget&)>;
    static void AddOverlay(Overlay overlay);
    static void DrawOverlays(RenderTarget& target);

    // Write the current frame to a PNG: the frame captured for --screenshot when there is one, else
    // the state drawn now at the main target's size (or the reference size).
    static bool Screenshot(const std::string& path, std::string& error);
    // Keep the main target's pixels of this frame for the screenshot.
    static void CaptureFrame();

    // The renderer's own: which target is being drawn.
    static void SetDrawing(RenderTarget* target);
};

}  // namespace Engine
