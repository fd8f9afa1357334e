/*
 * Moves a content rectangle behind a viewport and reports where it stands as a normalized
 * position. Bounds measures both rectangles in the viewport's space; reading, setting and clamping
 * the position start from it. Dragging, the wheel and the setters shift the content through
 * MoveContent and end with Notify, which calls the listeners only on a change. LateUpdate notifies
 * again to catch moves and resizes made elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"

namespace Engine {

namespace {
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* r = viewport_.Get()) return r;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const {
    RectTransform* view = viewport();
    RectTransform* c = content_.Get();
    if (!view || !c) return false;
    view->SyncChain();
    Rect vr = view->rect();
    viewMin = vr.min();
    viewMax = vr.max();
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    contentMin = contentMax = view->transform().InverseTransformPoint(corners[0]);
    // All four corners are needed because content turned against the viewport can have its
    // extremes at any of them; the result is the box around it along the viewport's axes.
    for (auto& w : corners) {
        Vector2 p = view->transform().InverseTransformPoint(w);
        contentMin = {std::min(contentMin.x, p.x), std::min(contentMin.y, p.y)};
        contentMax = {std::max(contentMax.x, p.x), std::max(contentMax.y, p.y)};
    }
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Vector2 vmin, vmax, cmin, cmax;
    if (!Bounds(vmin, vmax, cmin, cmax)) return 0;
    // With the view from 0 to 100 and the content from -50 to 250, 200 units are hidden and 50 lie
    // before the view, which gives 0.25. Content that fits leaves no range to divide by and yields
    // just 0 or 1.
    float hidden = Along(cmax - cmin, axis) - Along(vmax - vmin, axis);
    float offset = Along(vmin, axis) - Along(cmin, axis);
    if (hidden <= 1e-4f) return offset > 1e-3f ? 1.0f : 0.0f;
    return offset / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    Vector2 vmin, vmax, cmin, cmax;
    if (!Bounds(vmin, vmax, cmin, cmax)) return;
    float hidden = Along(cmax - cmin, axis) - Along(vmax - vmin, axis);
    float target = Along(vmin, axis) - value * hidden;
    float d = target - Along(cmin, axis);
    MoveContent(axis == 0 ? Vector2{d, 0} : Vector2{0, d});
    Notify();
}

// The axes move and notify one after the other, so a change on both can call the listeners twice,
// the first time with only x moved.
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content_.Get();
    RectTransform* view = viewport();
    if (!c || !view) return;
    // From the viewport's space to the content's parent's.
    Transform* parent = c->transform().parent();
    Vector2 world = view->transform().TransformDirection(delta);
    Vector2 ws = view->transform().lossyScale();
    world = {world.x * ws.x, world.y * ws.y};
    Vector2 local = world;
    if (parent) {
        Vector2 ps = parent->lossyScale();
        local = parent->InverseTransformDirection(world);
        local = {ps.x != 0 ? local.x / ps.x : 0, ps.y != 0 ? local.y / ps.y : 0};
    }
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollRect::Clamp() {
    if (movementType != MovementType::Clamped) return;
    Vector2 vmin, vmax, cmin, cmax;
    if (!Bounds(vmin, vmax, cmin, cmax)) return;
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        float lo = Along(cmin, axis), hi = Along(cmax, axis), vlo = Along(vmin, axis),
              vhi = Along(vmax, axis);
        float o = 0;
        // A view from 0 to 100 and content from 20 to 320 give an offset of -20, which closes the
        // gap; content from 90 to 140 fits and is pushed back by -40.
        if (hi - lo >= vhi - vlo) {  // larger than the view: no gap at either side
            if (lo > vlo)
                o = vlo - lo;
            else if (hi < vhi)
                o = vhi - hi;
        } else {  // smaller: stays inside
            if (lo < vlo)
                o = vlo - lo;
            else if (hi > vhi)
                o = vhi - hi;
        }
        (axis == 0 ? offset.x : offset.y) = o;
    }
    if (offset != Vector2{}) MoveContent(offset);
}

void ScrollRect::Notify() {
    Vector2 n = normalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the callbacks run, so a listener that sets the same position again causes no
    // further call.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewport();
    if (!view || !content_) return;
    // From where the press began, so the content stays under the finger.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.pressPosition, pointerStart_))
        return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewport();
    if (!dragging_ || !view || !content_) return;
    Vector2 now;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, now)) return;
    // Measured from the start of the drag, not from the last event: after Clamp has stopped the
    // content at an edge, it follows again only once the pointer has come back that far.
    Vector2 delta = now - pointerStart_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Put the content back where the drag began, then move it by the whole drag.
    content_->SetAnchoredPosition(contentStart_);
    MoveContent(delta);
    Clamp();
    Notify();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    // Wheel up shows what is above: the content moves down.
    Vector2 d{data.scrollDelta.x, -data.scrollDelta.y};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d * scrollSensitivity);
    Clamp();
    Notify();
}

void ScrollRect::LateUpdate() {
    // During a drag OnDrag does the clamping itself.
    if (!dragging_) Clamp();
    Notify();
}

}  // namespace Engine
