/*
 * Owns the main render target and routes frames, layout queries and screenshots to it. A
 * RenderTarget registers itself through SetDrawing while it renders, so size, scale and viewport
 * follow the target in progress before the main one. CaptureFrame stores a drawn frame that the
 * next Screenshot uses up; without one, Screenshot renders the state afresh offscreen.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Png.h"
#include "engine/render/RenderTarget.h"

namespace Engine {

namespace {
std::unique_ptr<RenderTarget> mainTarget;
// Not owned. Set at the start of RenderTarget::Render and null again before the visibility
// callbacks run.
RenderTarget* drawing = nullptr;

struct Captured {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    bool valid = false;
} captured;

std::vector<Graphics::Overlay>& Overlays() {
    // Built on first use, so an overlay can be added during static initialisation of another
    // source file.
    static std::vector<Graphics::Overlay> list;
    return list;
}
}  // namespace

RenderTarget* Graphics::target() {
    return mainTarget.get();
}

void Graphics::SetTarget(std::unique_ptr<RenderTarget> target) {
    mainTarget = std::move(target);
    // Replacing or releasing the target also drops a captured frame that no screenshot has used
    // yet.
    captured.valid = false;
}

bool Graphics::CreateOffscreenTarget(int width, int height, std::string& error) {
    auto t = RenderTarget::Offscreen(width, height, error);
    if (!t) return false;
    SetTarget(std::move(t));
    return true;
}

void Graphics::ReleaseTarget() {
    SetTarget(nullptr);
}

void Graphics::SetDrawing(RenderTarget* target) {
    drawing = target;
}

Vector2 Graphics::screenSize() {
    RenderTarget* t = drawing ? drawing : mainTarget.get();
    if (!t) return {ReferenceWidth, ReferenceHeight};
    return {float(t->width()), float(t->height())};
}

float Graphics::scaleFactor() {
    Vector2 s = screenSize();
    // The smaller ratio keeps the whole frame inside: 1600 x 1200 gives min(0.833, 1.111) = 0.833.
    return std::min(s.x / ReferenceWidth, s.y / ReferenceHeight);
}

ScreenRect Graphics::viewport() {
    Vector2 s = screenSize();
    float k = scaleFactor();
    float w = ReferenceWidth * k, h = ReferenceHeight * k;
    // The spare space is halved: at 1600 x 1200 the frame is 1600 x 900 with y = 150.
    return {(s.x - w) / 2, (s.y - h) / 2, w, h};
}

void Graphics::RenderFrame() {
    if (mainTarget) mainTarget->Render();
}

bool Graphics::RenderOffscreen(int width, int height, std::vector<uint8_t>& rgba, std::string& error) {
    auto t = RenderTarget::Offscreen(width, height, error);
    if (!t) return false;
    // A full frame, so it also updates the renderers' visibility and fires their callbacks.
    t->Render();
    int w = 0, h = 0;
    if (!t->ReadPixels(rgba, w, h)) {
        error = std::string("cannot read the pixels: ") + SDL_GetError();
        return false;
    }
    return true;
}

void Graphics::AddOverlay(Overlay overlay) {
    Overlays().push_back(std::move(overlay));
}

void Graphics::DrawOverlays(RenderTarget& target) {
    for (auto& o : Overlays()) o(target);
}

void Graphics::CaptureFrame() {
    if (!mainTarget) return;
    captured.valid = mainTarget->ReadPixels(captured.pixels, captured.width, captured.height);
}

bool Graphics::Screenshot(const std::string& path, std::string& error) {
    if (captured.valid) {
        // Used once, even when the write fails.
        captured.valid = false;
        return Png::Write(path, captured.width, captured.height, captured.pixels.data(), captured.width * 4,
                          error);
    }
    int w = mainTarget ? mainTarget->width() : int(ReferenceWidth);
    int h = mainTarget ? mainTarget->height() : int(ReferenceHeight);
    std::vector<uint8_t> pixels;
    if (!RenderOffscreen(w, h, pixels, error)) return false;
    return Png::Write(path, w, h, pixels.data(), w * 4, error);
}

}  // namespace Engine
