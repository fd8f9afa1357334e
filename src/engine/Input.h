#pragma once
// Keyboard and game controller state for the frame, read from SDL in a window and from simulated
// state in headless runs and tests. Keys are named as input-action bindings name them ("w",
// "upArrow", "space"); the controller is the first one plugged in. Reading costs a table look-up;
// nothing is allocated.

#include <string_view>

#include "engine/Math.h"

namespace Engine {

class Input {
public:
    enum class Key { W, A, S, D, UpArrow, DownArrow, LeftArrow, RightArrow, Count, None = Count };

    // The key of a binding name, None when the name is not one of ours.
    static Key KeyFromName(std::string_view name);
    static bool GetKey(Key key);
    // A controller stick (0 left, 1 right), y up, its dead zone removed: length 0 inside 0.125 of
    // travel, 1 from 0.925 on, linear between.
    static Vector2 GamepadStick(int stick);

    // A key or a pointer (mouse button, touch, scripted press) went down in this frame: a tap that
    // anything on screen may take, whatever it hit.
    static bool AnyPressThisFrame();
    // Called where presses arrive (the window's events, the pointer router); a press before a frame
    // counts for that frame.
    static void NotePress();

    // Headless runs and tests: state that adds to what the devices report.
    static void SimulateKey(Key key, bool down);
    static void SimulateGamepadStick(int stick, Vector2 value);
    static void ResetSimulation();
};

}  // namespace Engine
