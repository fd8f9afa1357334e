/*
 * Merges simulated input with what SDL reports: a key is down if either says so, and stick values
 * are summed, then capped at length 1. Device reads are skipped until SDL's video is up, so a run
 * without a window sees the simulated state alone. Presses are kept as a single frame number that
 * is compared with the frame count, not as a queue.
 */
#include "engine/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Time.h"

namespace Engine {

namespace {

struct Simulated {
    std::array<bool, size_t(Input::Key::Count)> keys{};
    std::array<Vector2, 2> sticks{};
};
// The frame the last press counts for. Presses arrive between frames, before Time::BeginFrame
// counts the frame they belong to; one made during a frame counts for the next.
uint64_t pressFrame = 0;
Simulated& Sim() {
    static Simulated s;
    return s;
}

// Indexed by Input::Key, so the order must match the enum; a new key needs its entry at the same
// position here and in the names of KeyFromName.
constexpr std::array<SDL_Scancode, size_t(Input::Key::Count)> Scancodes{
    SDL_SCANCODE_W,  SDL_SCANCODE_A,    SDL_SCANCODE_S,    SDL_SCANCODE_D,
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};

// The devices exist only with a window: SDL's video (and with it the keyboard) is up then.
bool DevicesUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Keeps the opened controller until it is detached, then closes it and looks for another.
SDL_GameController* Controller() {
    static SDL_GameController* controller = nullptr;
    static uint32_t lastLook = 0;
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (controller) return controller;
    // Looking for a new controller is cheap but not free: once a second is enough.
    const uint32_t now = SDL_GetTicks();
    if (lastLook && now - lastLook < 1000) return nullptr;
    // 0 means no look has been made yet, so a look at tick 0 is stored as 1.
    lastLook = now ? now : 1;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i))) break;
    return controller;
}

Vector2 WithoutDeadZone(Vector2 raw) {
    constexpr float Min = 0.125f, Max = 0.925f;
    const float m = raw.Magnitude();
    if (m < Min) return {};
    // Rescales so that movement starts from 0 at the edge of the dead zone: a length of 0.525
    // gives (0.525 - 0.125) / 0.8 = 0.5, and the direction is kept.
    const float scaled = std::min((m - Min) / (Max - Min), 1.0f);
    return raw * (scaled / m);
}

}  // namespace

Input::Key Input::KeyFromName(std::string_view name) {
    static constexpr std::array<std::string_view, size_t(Key::Count)> Names{
        "w", "a", "s", "d", "upArrow", "downArrow", "leftArrow", "rightArrow"};
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return Key(i);
    return Key::None;
}

bool Input::GetKey(Key key) {
    // Key::None equals Count, so an unknown binding name ends here before it can index the arrays.
    if (key >= Key::Count) return false;
    if (Sim().keys[size_t(key)]) return true;
    if (!DevicesUp()) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const SDL_Scancode code = Scancodes[size_t(key)];
    return state && code < count && state[code];
}

Vector2 Input::GamepadStick(int stick) {
    if (stick < 0 || stick > 1) return {};
    Vector2 value = Sim().sticks[size_t(stick)];
    if (DevicesUp())
        if (SDL_GameController* pad = Controller()) {
            const auto x = stick == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
            const auto y = stick == 0 ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
            // SDL's y axis points down.
            value += WithoutDeadZone({SDL_GameControllerGetAxis(pad, x) / 32767.0f,
                                      -SDL_GameControllerGetAxis(pad, y) / 32767.0f});
        }
    if (value.Magnitude() > 1) value = value.Normalized();
    return value;
}

bool Input::AnyPressThisFrame() {
    return pressFrame != 0 && pressFrame == Time::frameCount();
}

void Input::NotePress() {
    // A press noted while the count is 41 is stored as 42 and is reported while the count is 42.
    pressFrame = Time::frameCount() + 1;
}

void Input::SimulateKey(Key key, bool down) {
    if (key >= Key::Count) return;
    // Only the change from up to down is a press; repeating down for a held key is not.
    if (down && !Sim().keys[size_t(key)]) NotePress();
    Sim().keys[size_t(key)] = down;
}

void Input::SimulateGamepadStick(int stick, Vector2 value) {
    if (stick >= 0 && stick <= 1) Sim().sticks[size_t(stick)] = value;
}

void Input::ResetSimulation() {
    Sim() = Simulated{};
}

}  // namespace Engine
