#pragma once
// Routes pointers (mouse, touches, scripted presses) to the interface: the top-most graphic under
// the pointer gets down, up, click, enter, exit, drag and scroll events, through the handlers of
// its object or of the nearest parent that has them.
//
// A click goes to the object that took the press when the pointer is released over it; a drag that
// starts on another object (a scroll view around a button) takes the press away. The input script's
// clicks press and release at the centre of the named element, so they meet whatever a finger
// there would meet (a covering panel, a canvas group that blocks the pointer).

#include <string>

#include "engine/Math.h"
#include "engine/render/Window.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class GameObject;

class EventSystem {
public:
    // A press becomes a drag once the pointer has moved this many reference pixels.
    static inline float dragThreshold = 10;

    static void PointerDown(int pointerId, Vector2 screen);
    static void PointerMove(int pointerId, Vector2 screen);
    static void PointerUp(int pointerId, Vector2 screen);
    static void Scroll(Vector2 screen, Vector2 delta);

    // The object of the top-most graphic that catches the pointer at a screen point.
    static GameObject* Raycast(Vector2 screen);
    // Whether the pointer (the mouse by default) is over an interface element.
    static bool IsPointerOverGameObject(int pointerId = -1);

    // Press and release at the centre of the active element with this name, preferring one that is
    // interactable and not covered. False when no active interface element has the name.
    static bool ClickElement(const std::string& name);

    // Window input: queued as it arrives, delivered at the start of the frame.
    static void Queue(const PointerAction& action);
    static void ProcessQueue();
    // Forget every pointer (application shutdown).
    static void Reset();
};

}  // namespace Engine
