#pragma once
// The placement of an interface element inside its parent's rectangle: anchors (corners of the
// parent rectangle, 0..1), a pivot (0..1 of its own rectangle), a size delta and an anchored
// position (the pivot's offset from the anchor point), in the parent's units.
//
// The object's Transform stays the truth for everything else in the engine: the rect transform
// writes the local position it implies, and when other code moves the object (a grid placing its
// children), the anchored position follows that move.

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Anchors at the parent's corners with no margins: the element fills its parent.
    void Stretch();
    // Make the rect this size along the axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    // The corners in world space (screen pixels for an overlay canvas): bottom left, top left,
    // top right, bottom right.
    void GetWorldCorners(Vector2 corners[4]) const;
    Vector2 WorldCenter() const;
    // The parent's rect transform, or nullptr at the top of a canvas.
    RectTransform* parentRect() const;

    // Bring the object's local position in line with the anchors (the canvas does this every
    // frame, top down).
    void Sync() const;
    // Sync every rect transform from the top of the canvas down to this one.
    void SyncChain() const;

private:
    Vector2 AnchorReference() const;
    void Adopt() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 written_;  // the local position last written, to notice moves by other code
    mutable bool hasWritten_ = false;
};

// Conversions between screen points and interface spaces (overlay canvases: world = screen).
class RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // The screen point in the rect's local space (pivot origin); false when it cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& world);
    // A world point seen by a camera, in screen pixels (nullptr: the main camera).
    static Vector2 WorldToScreenPoint(const class Camera* camera, Vector2 world);
};

}  // namespace Engine
