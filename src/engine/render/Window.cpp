/*
 * Turns SDL's window, input and timing into what the engine asks of a front end. PollEvents marks
 * the start of the frame and sends mouse and touch changes, converted to screen pixels with y up,
 * to one process-wide sink; Present shows the picture and sleeps out the rest of the frame
 * measured from that mark. Open stores the window's render target in Graphics, which Present reads
 * back.
 */
#include "engine/render/Window.h"

#include <thread>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"

namespace Engine {

namespace {
// Kept inside a function so that it exists from first use, whatever the order of static
// initialisation. Until a sink is set, Send drops actions.
std::function<void(const PointerAction&)>& Sink() {
    static std::function<void(const PointerAction&)> sink;
    return sink;
}
void Send(const PointerAction& a) {
    if (Sink()) Sink()(a);
}
}  // namespace

void Window::SetPointerSink(std::function<void(const PointerAction&)> sink) {
    Sink() = std::move(sink);
}

std::unique_ptr<FrontEnd> Window::Open(const AppOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow("Quorvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth,
                                  DefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("SDL cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto target = RenderTarget::ForWindow(w->window_, true, error);
    if (!target) return nullptr;  // the destructor closes the window
    Graphics::SetTarget(std::move(target));
    // Restart both clocks here, so the time spent opening the window is not part of the first
    // frame.
    w->last_ = w->frameStart_ = std::chrono::steady_clock::now();
    return w;
}

Window::~Window() {
    // The target goes before the window, because it holds the renderer that draws into it.
    Graphics::ReleaseTarget();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// For a 1280 x 720 window with a 2560 x 1440 output, the point (100, 50) scales to (200, 100) and
// flips to (200, 1340). The max with 1 avoids dividing by a zero size.
Vector2 Window::ToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vector2 size = Graphics::screenSize();
    // Window points to output pixels (they differ on high-density displays), then y up.
    float px = x * size.x / float(std::max(ww, 1)), py = y * size.y / float(std::max(wh, 1));
    return {px, size.y - py};
}

// Maps a finger to its slot, which is the pointer id. A lifted finger's slot holds -1 and is
// reused: with fingers in 0 and 1, lifting the first gives 0 to the next one down. Without add, an
// unknown finger returns -2, which cannot be taken for the mouse's -1.
int Window::FingerIndex(SDL_FingerID finger, bool add) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return int(i);
    if (!add) return -2;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return int(i);
        }
    fingers_.push_back(finger);
    return int(fingers_.size() - 1);
}

bool Window::PollEvents() {
    frameStart_ = std::chrono::steady_clock::now();
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepGoing = false;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetApplicationPaused(false);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) Input::NotePress();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them are ignored.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Send({e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Kind::Down : PointerAction::Kind::Up,
                      -1,
                      ToScreen(float(e.button.x), float(e.button.y)),
                      {}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Send({PointerAction::Kind::Move, -1, ToScreen(float(e.motion.x), float(e.motion.y)), {}});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                Send({PointerAction::Kind::Scroll,
                      -1,
                      ToScreen(float(mx), float(my)),
                      {float(e.wheel.x), float(e.wheel.y)}});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                // Finger coordinates are fractions of the window, so they become window points
                // first and ToScreen does the rest.
                Vector2 p = ToScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                auto kind = e.type == SDL_FINGERDOWN ? PointerAction::Kind::Down
                            : e.type == SDL_FINGERUP ? PointerAction::Kind::Up
                                                     : PointerAction::Kind::Move;
                Send({kind, id, p, {}});
                if (kind == PointerAction::Kind::Up) fingers_[size_t(id)] = -1;
                break;
            }
            default:
                break;
        }
    }
    return keepGoing;
}

float Window::FrameDelta() {
    auto now = std::chrono::steady_clock::now();
    float d = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A 3 s stall counts as 0.1 s and the rest is dropped, since last_ has already moved on; one
    // long frame cannot cause a huge step.
    return std::min(d, 0.1f);
}

void Window::Present() {
    if (RenderTarget* t = Graphics::target()) SDL_RenderPresent(t->renderer());
    // Pace to the target frame rate when the display's sync does not (a virtual display, a
    // compositor without it).
    auto frame = std::chrono::duration<double>(1.0 / std::max(1, Application::targetFrameRate()));
    // At 60 frames per second the wake-up is about 16.7 ms after PollEvents began; a frame that
    // already took longer does not sleep.
    std::this_thread::sleep_until(frameStart_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
}

}  // namespace Engine
