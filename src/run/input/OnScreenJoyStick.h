#pragma once
// The floating on-screen stick that steers the hero. The base jumps to where the finger (or the
// mouse) comes down; dragging moves the knob up to movementRange from the base's centre, and the
// knob's travel, through the response curve, gives a direction of length below 1 (0.99 at full
// travel), raised on directionInput with every drag. A finger that runs more than five ranges away
// drags the base after it at `speed` per second of game time. Letting go puts the base back at rest
// and raises one zero vector, so the hero stops.
//
// On the desktop the same event is raised from the keyboard's WASD and arrow keys and a game
// controller's left stick (the Move action of MasterInput), and from an input script's stick, while
// no finger holds the stick: once per change, a zero once when they let go. The knob then shows
// that direction on the resting base.
//
// Positions are in the stick element's local space (reference pixels, its pivot at the origin).

#include <memory>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvents.h"

namespace GRV::Scripts::Core {

class MasterInput;
class Vector2GameEvent;

class OnScreenJoyStick : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IDragHandler,
                         public Engine::IPointerUpHandler {
public:
    OnScreenJoyStick();
    ~OnScreenJoyStick() override;

    Engine::Ref<Engine::GameObject> knock;            // the knob, a child of the base
    Engine::Ref<Engine::GameObject> knockBackGround;  // the base, a child of the stick element
    // Knob travel fraction to output length; by default 3x^2 - 2x^3 on [0, 1].
    Engine::AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    Vector2GameEvent* directionInput = nullptr;
    bool press = false;
    float speed = 100;  // how fast the base follows a far finger, reference pixels per second
    Engine::Vector2 currentPos;
    Engine::CallbackList<> pointerDown;
    float m_MovementRange = 50;
    std::string m_ControlPath = "<Gamepad>/leftStick";
    Engine::Vector3 m_StartPos;
    Engine::Vector2 m_PointerDownPos;

    float movementRange() const { return m_MovementRange; }
    void SetMovementRange(float value) { m_MovementRange = value; }
    const std::string& controlPathInternal() const { return m_ControlPath; }
    // The last value sent to the stick's control.
    Engine::Vector2 ControlValue() const { return controlValue; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    // The stick of the run's HUD: an element over the lower left of the screen that catches the
    // pointer, with its base and knob drawn as rings.
    static OnScreenJoyStick* Create(Engine::GameObject& canvas, Vector2GameEvent* directionInput);

protected:
    void Start() override;
    void Update() override;

private:
    bool LocalPoint(const Engine::PointerEventData& data, Engine::Vector2& local) const;
    void Send(Engine::Vector2 value);
    void SetKnob(Engine::Vector2 anchored);
    void SetBase(Engine::Vector2 local);
    void FeedDesktop();

    std::unique_ptr<MasterInput> desktop;
    Engine::Vector2 controlValue;
    Engine::Vector2 desktopSent;  // what the keys, the controller or the script last raised
};

}  // namespace GRV::Scripts::Core
