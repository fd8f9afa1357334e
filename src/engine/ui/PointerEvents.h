#pragma once
// Pointer events of the interface and the handler interfaces components implement to receive
// them. An event goes to the first object, from the one under the pointer up through its parents,
// with an active and enabled component implementing the handler; every such component of that
// object gets it.

#include "engine/Math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, 0.. touches, ScriptPointerId scripted presses
    Vector2 position;    // screen pixels, bottom left origin
    Vector2 delta;       // since the previous event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;
    GameObject* pointerEnter = nullptr;     // the object the pointer is over
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* rawPointerPress = nullptr;  // the object under the pointer at the press
    GameObject* pointerDrag = nullptr;      // the object being dragged
    GameObject* currentRaycast = nullptr;   // the top-most object under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }

    static constexpr int ScriptPointerId = 1000;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace Engine
