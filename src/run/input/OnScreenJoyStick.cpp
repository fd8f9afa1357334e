/*
 * Steers by an on-screen stick and lets a script, the keys or a controller take its place while no
 * finger drags it. Pointer events set the centre and the finger's position in this object's own
 * rectangle, and a drag becomes a direction with a curved strength. Both routes end in Send, which
 * stores the value and raises the direction event. The press flag decides between them: while it
 * is set, Update just moves the base after the finger, and otherwise it polls the desktop input.
 */
#include "run/input/OnScreenJoyStick.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/input/MasterInput.h"
#include "run/input/Vector2GameEvent.h"

namespace GRV::Scripts::Core {

namespace {

// A finger this many ranges from the base's centre drags the base after it.
constexpr float FollowRanges = 5;

Engine::RectTransform* RectOf(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->GetComponent<Engine::RectTransform>() : nullptr;
}

}  // namespace

OnScreenJoyStick::OnScreenJoyStick() = default;
OnScreenJoyStick::~OnScreenJoyStick() = default;

// Remembers where the base rests so that OnPointerUp can put it back. Enabling the Player map
// alone means the UI actions are never evaluated for this set.
void OnScreenJoyStick::Start() {
    if (Engine::RectTransform* base = RectOf(knockBackGround)) m_StartPos = base->anchoredPosition();
    desktop = std::make_unique<MasterInput>();
    desktop->Player().Enable();
}

// False means there is no rectangle or the point couldn't be converted; callers then leave the
// stick as it was.
bool OnScreenJoyStick::LocalPoint(const Engine::PointerEventData& data, Engine::Vector2& local) const {
    const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    return rect &&
           Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, local);
}

void OnScreenJoyStick::SetKnob(Engine::Vector2 anchored) {
    if (Engine::RectTransform* knob = RectOf(knock)) knob->SetAnchoredPosition(anchored);
}

// Takes a point in this object's rectangle. Create makes the base a child of this object, so the
// point serves as its local position.
void OnScreenJoyStick::SetBase(Engine::Vector2 local) {
    if (knockBackGround) knockBackGround->transform().SetLocalPosition(local);
}

void OnScreenJoyStick::Send(Engine::Vector2 value) {
    controlValue = value;
    if (directionInput) directionInput->Raise(value);
}

// Listeners are told of the touch even if its point can't be converted. The centre jumps to the
// finger, but no value is sent and press stays false until the first drag.
void OnScreenJoyStick::OnPointerDown(Engine::PointerEventData& data) {
    pointerDown.Invoke();
    Engine::Vector2 local;
    if (!LocalPoint(data, local)) return;
    m_PointerDownPos = local;
    SetBase(local);
    SetKnob({});
}

void OnScreenJoyStick::OnDrag(Engine::PointerEventData& data) {
    Engine::Vector2 local;
    if (!LocalPoint(data, local)) return;
    press = true;
    currentPos = local;
    Engine::Vector2 offset = currentPos - m_PointerDownPos;
    // The knob stops at the range however far the finger goes. With a range of 100, an offset of
    // (300, 400) has length 500 and becomes (60, 80).
    if (offset.Magnitude() > m_MovementRange) offset = offset.Normalized() * m_MovementRange;
    SetKnob(offset);
    const float travel = m_MovementRange > 0 ? offset.Magnitude() / m_MovementRange : 0;
    // The curve maps travel from 0 to 1 to a strength, held below 1. In the example above travel
    // is 1; if the curve gives 1, the strength is 0.99 and (0.594, 0.792) is sent.
    const float magnitude = std::clamp(curve.Evaluate(travel), 0.0f, 0.99f);
    // Near the centre there is no usable direction, and the test avoids dividing by zero. A range
    // of zero gives zero travel and ends here too.
    const Engine::Vector2 unit = travel > 0.00001f ? offset / offset.Magnitude() : Engine::Vector2{};
    Send(unit * magnitude);
}

void OnScreenJoyStick::OnPointerUp(Engine::PointerEventData& data) {
    press = false;
    if (Engine::RectTransform* base = RectOf(knockBackGround)) base->SetAnchoredPosition(m_StartPos);
    Send({});
    SetKnob({});
    // Keys or a script still held take over again from rest.
    desktopSent = {};
}

void OnScreenJoyStick::Update() {
    if (press) {
        const Engine::Vector2 v = currentPos - m_PointerDownPos;
        const float reach = FollowRanges * m_MovementRange;
        const float distance = v.Magnitude();
        if (distance > reach) {
            // The target is the point on the line to the finger that lies exactly reach away from
            // it. With a range of 100, reach is 500, so a finger 600 to the right of the centre
            // draws the centre 100 to the right.
            const Engine::Vector2 target = currentPos - v / distance * reach;
            const Engine::Vector2 toTarget = target - m_PointerDownPos;
            const float step = speed * Engine::Time::deltaTime();
            const float left = toTarget.Magnitude();
            // Moves at most one step per frame, and lands on the target when less than a step is
            // left, so the base doesn't overshoot and a zero distance isn't divided by.
            m_PointerDownPos = left <= step ? target : m_PointerDownPos + toTarget / left * step;
            SetBase(m_PointerDownPos);
        }
        // Returning here keeps an idle keyboard or controller from overriding the finger.
        return;
    }
    FeedDesktop();
}

// The script's stick first (a test drives the run with it), else the keys and the controller.
void OnScreenJoyStick::FeedDesktop() {
    Engine::Vector2 value = Engine::InputScript::CurrentStick();
    if (value == Engine::Vector2{} && desktop) {
        desktop->Update();
        if (InputAction* move = desktop->Player().Move) value = move->ReadValue();
    }
    // Sends on a change and not in every frame. A key held since before a touch is sent again
    // afterwards because OnPointerUp set desktopSent back to zero.
    if (value == desktopSent) return;
    desktopSent = value;
    Send(value);
    SetKnob(value * m_MovementRange);
}

OnScreenJoyStick* OnScreenJoyStick::Create(Engine::GameObject& canvas, Vector2GameEvent* directionInput) {
    // The stick's area: the lower left of the reference frame, where a left thumb rests.
    Engine::GameObject* area = Engine::GameObject::Create("JoyStick", &canvas);
    auto* rect = area->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0.5f, 0.7f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* catcher = area->AddComponent<Engine::Image>();
    // Invisible, but it gives the whole area something for the pointer to hit. The base and the
    // knob switch their raycast target off so that touches on them reach the area.
    catcher->color = Engine::Color::clear();

    Engine::GameObject* base = Engine::GameObject::Create("KnockBackGround", area);
    auto* baseRect = base->AddComponent<Engine::RectTransform>();
    baseRect->SetSizeDelta({160, 160});
    baseRect->SetAnchoredPosition({-260, -180});
    auto* baseImage = base->AddComponent<Engine::Image>();
    baseImage->sprite.shape = Engine::ShapeKind::Circle;
    baseImage->sprite.color = {1, 1, 1, 0.12f};
    baseImage->raycastTarget = false;

    Engine::GameObject* knob = Engine::GameObject::Create("Knock", base);
    auto* knobRect = knob->AddComponent<Engine::RectTransform>();
    knobRect->SetSizeDelta({70, 70});
    auto* knobImage = knob->AddComponent<Engine::Image>();
    knobImage->sprite.shape = Engine::ShapeKind::Circle;
    knobImage->sprite.color = {1, 1, 1, 0.35f};
    knobImage->raycastTarget = false;

    // Sits on the area rather than the base, since LocalPoint measures in the rectangle of its own
    // object and the base moves.
    auto* stick = area->AddComponent<OnScreenJoyStick>();
    stick->knock = knob;
    stick->knockBackGround = base;
    stick->directionInput = directionInput;
    return stick;
}

}  // namespace GRV::Scripts::Core
