#pragma once
// The window front end: an SDL2 window with a renderer, events (close, resize, mouse and touch),
// presenting and frame pacing. Mouse and touch become pointer actions for the interface.

#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Math.h"

namespace Engine {

// One raw pointer change in screen pixels (bottom left origin). The mouse is pointer -1, touches
// are 0, 1, ... in the order fingers came down.
struct PointerAction {
    enum class Kind { Down, Move, Up, Scroll };
    Kind kind = Kind::Move;
    int pointerId = -1;
    Vector2 position;
    Vector2 scroll;
};

class Window : public FrontEnd {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    static std::unique_ptr<FrontEnd> Open(const AppOptions& options, std::string& error);
    ~Window() override;

    bool PollEvents() override;
    float FrameDelta() override;
    void Present() override;

    // Where pointer actions go (the interface's event system).
    static void SetPointerSink(std::function<void(const PointerAction&)> sink);

private:
    Window() = default;
    Vector2 ToScreen(float windowX, float windowY) const;
    int FingerIndex(SDL_FingerID finger, bool add);

    SDL_Window* window_ = nullptr;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point frameStart_ = last_;
    std::vector<SDL_FingerID> fingers_;
};

}  // namespace Engine
