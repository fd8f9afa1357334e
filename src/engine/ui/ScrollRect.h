#pragma once
// A scroll view: its content moves inside the viewport by dragging and by the mouse wheel, kept
// within the viewport when clamped. The normalized position is 0 at the left and bottom, 1 at the
// right and top.

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Clamped = 1 };

    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 30;  // reference pixels per wheel step
    CallbackList<Vector2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_.Reset(r); }
    // The viewport; the scroll view's own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_.Reset(r); }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return Normalized(0); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    // The viewport's and the content's bounds, in the viewport's space.
    bool Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContent(Vector2 delta);  // in the viewport's space
    void Clamp();
    void Notify();

    Ref<RectTransform> content_, viewport_;
    Vector2 pointerStart_, contentStart_;
    bool dragging_ = false;
    Vector2 lastNotified_{-1, -1};
};

}  // namespace Engine
