/*
 * Builds a software or window renderer with its glyph atlas and draws frames on it. Render fills
 * the draw list camera by camera in depth order (background, world renderers, shape drawers,
 * glow), adds the overlays and flushes the list to SDL once. Along the way it marks the renderers
 * that some camera drew, and callbacks for changed visibility run after the flush. ReadPixels
 * copies the result out.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlowEffect.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeDraw.h"

namespace Engine {

std::unique_ptr<RenderTarget> RenderTarget::Offscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the offscreen target needs a size above 0";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on, an early return lets
    // the destructor free whatever was already made.
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!t->surface_) {
        error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    t->atlas_ = std::make_unique<GlyphAtlas>(t->renderer_);
    return t;
}

std::unique_ptr<RenderTarget> RenderTarget::ForWindow(SDL_Window* window, bool vsync, std::string& error) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->window_ = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    t->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!t->renderer_) t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!t->renderer_) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    t->atlas_ = std::make_unique<GlyphAtlas>(t->renderer_);
    return t;
}

RenderTarget::~RenderTarget() {
    atlas_.reset();  // its textures go before their renderer
    // The software renderer draws into the surface, so it goes first. The window is not destroyed
    // here: the target only borrows it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int RenderTarget::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    // Asked anew on each call, so the size follows a resized window.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderTarget::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderTarget::Render() {
    Graphics::SetDrawing(this);
    atlas_->BeginFrame();
    list_.Clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Black covers the whole target; what the viewport leaves uncovered stays as the bars.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const float H = float(height());
    ScreenRect v = Graphics::viewport();
    // The viewport counts y up from the bottom and the clip counts down from the top, so its top
    // edge is H - y - h: 1200 - 150 - 900 = 150 on a 1600 x 1200 target.
    DrawClip clip{int(std::lround(v.x)), int(std::lround(H - v.y - v.h)), int(std::lround(v.w)),
                  int(std::lround(v.h))};
    list_.SetClip(clip);
    auto fillViewport = [&](DrawKey key, Color c) {
        list_.Begin(key);
        SDL_Color sc = DrawList::ToSdl(c);
        float x0 = v.x, x1 = v.x + v.w, y0 = H - v.y - v.h, y1 = H - v.y;
        uint32_t a = list_.Vertex({x0, y0}, sc), b = list_.Vertex({x1, y0}, sc),
                 cc = list_.Vertex({x1, y1}, sc), d = list_.Vertex({x0, y1}, sc);
        list_.Quad(a, b, cc, d);
    };

    // A copy, so sorting leaves the order of the cameras' own list alone.
    cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // A stable insertion sort: few cameras, and std::stable_sort would allocate every frame.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    if (cameras_.empty()) fillViewport({-1, 0, 0}, Camera::DefaultBackground);

    const auto& renderers = Renderer::allRenderers();
    for (Renderer* r : renderers) r->seenThisFrame_ = false;
    for (size_t ci = 0; ci < cameras_.size(); ++ci) {
        Camera* cam = cameras_[ci];
        RenderContext ctx;
        ctx.list = &list_;
        ctx.atlas = atlas_.get();
        ctx.camera = cam;
        // Keys step by 4 per camera: camera 0 uses 0, 1 and 2 for background, world and shapes,
        // camera 1 uses 4, 5 and 6.
        ctx.cameraIndex = int(ci);
        ctx.pixelsPerUnit = cam->PixelsPerUnit();
        Vector2 c = v.center(), p = cam->transform().position();
        float ppu = ctx.pixelsPerUnit;
        // Puts the camera's position at the viewport's centre and flips y. At 1920 x 1080 with 100
        // pixels per unit and the camera at (2, 1), the offsets are 960 - 200 = 760 and 1080 - 540
        // + 100 = 640, so world (2, 1) lands on pixel (960, 540).
        ctx.worldToPixels = {ppu, 0, 0, -ppu, c.x - p.x * ppu, H - c.y + p.y * ppu};
        cam->ViewBounds(ctx.viewMin, ctx.viewMax);
        if (cam->clearBackground) fillViewport(ctx.BackgroundKey(), cam->backgroundColor);

        for (Renderer* r : renderers) {
            if (!(cam->cullingMask & (1u << (r->gameObject().layer() & 31)))) continue;
            Vector2 bmin, bmax;
            // Skipped only when the bounds are known and lie wholly outside the view; touching an
            // edge still draws.
            if (r->WorldBounds(bmin, bmax) && (bmax.x < ctx.viewMin.x || bmin.x > ctx.viewMax.x ||
                                               bmax.y < ctx.viewMin.y || bmin.y > ctx.viewMax.y))
                continue;
            // Not cleared between cameras, so being drawn by one is enough to count as visible.
            r->seenThisFrame_ = true;
            r->Render(ctx);
        }
        // ctx is local to this pass, so the shape drawers may use it only until EndCamera.
        ShapeDraw::BeginCamera(&ctx);
        for (ShapeDrawer* d : ShapeDrawer::allDrawers()) d->DrawShapes(*cam);
        ShapeDraw::EndCamera();
        if (GlowEffect* glow = cam->gameObject().GetComponent<GlowEffect>();
            glow && glow->isActiveAndEnabled())
            glow->Render(ctx);
    }

    // Set again so that the overlays start from the letterbox, whatever clip the drawing above
    // left.
    list_.SetClip(clip);
    Graphics::DrawOverlays(*this);
    lastDrawCalls_ = list_.Flush(renderer_, surface_);

    // Visibility changes are told after drawing, so a listener may change the scene safely.
    changed_.clear();
    // Collected before any callback runs, because a listener that enables or disables a renderer
    // alters the list walked here.
    for (Renderer* r : renderers)
        if (r->seenThisFrame_ != r->visible_) changed_.push_back(r);
    Graphics::SetDrawing(nullptr);
    for (Renderer* r : changed_) {
        Ref<Renderer> alive(r);
        r->visible_ = r->seenThisFrame_;
        if (r->visible_)
            r->onBecameVisible.Invoke();
        else if (alive)
            r->onBecameInvisible.Invoke();
    }
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    w = width();
    h = height();
    rgba.resize(size_t(w) * size_t(h) * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

}  // namespace Engine
