/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position on
 * the Transform, and maps screen points into that rectangle. The size is not cached: rect() works
 * it out through the parents at each call. The position goes both ways: Adopt picks up moves other
 * code made on the Transform, and Sync writes the implied position back. The setters therefore run
 * Adopt, change their field and end with Sync, and the world space queries run SyncChain first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // The size delta is added to the part of the parent between the anchors: a parent 400 wide,
    // anchors 0 and 1 and a delta of -20 give 380, and a pivot of 0.5 then puts x at -190. Without
    // a parent rect the size is the delta alone.
    Vector2 size = sizeDelta_ + Vector2{parentSize.x * (anchorMax_.x - anchorMin_.x),
                                        parentSize.y * (anchorMax_.y - anchorMin_.y)};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from, in the parent's space; between spread anchors
// the pivot picks it. For a parent from -200 to 200, anchors 0 and 0.5 and a pivot of 0.5, a.x is
// 0.25 and the point lies at -100.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect r = p->rect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {r.x + r.width * a.x, r.y + r.height * a.y};
}

void RectTransform::Adopt() const {
    Vector2 local = transform().localPosition();
    if (hasWritten_) {
        // A position equal to the last one written means no other code moved the object, so the
        // anchored position stands even if the parent was resized since.
        if (local != written_) {
            anchoredPosition_ = local - AnchorReference();
            written_ = local;
        }
    } else if (local != Vector2{}) {
        // Placed by other code before the interface ever laid it out.
        anchoredPosition_ = local - AnchorReference();
        written_ = local;
        hasWritten_ = true;
    }
}

void RectTransform::Sync() const {
    Adopt();
    Vector2 local = AnchorReference() + anchoredPosition_;
    transform().SetLocalPosition(local);
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::SyncChain() const {
    // Top down, so each reference point comes from a parent already in place.
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
    while (n-- > 0) chain[n]->Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

// In this and the other setters Adopt must run before the new value is stored, since it measures
// an outside move from the old reference point. The layout is marked dirty only on a real change,
// but Sync runs either way.
void RectTransform::SetAnchorMin(Vector2 v) {
    Adopt();
    if (v != anchorMin_) Canvas::MarkLayoutDirty();
    anchorMin_ = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Adopt();
    if (v != anchorMax_) Canvas::MarkLayoutDirty();
    anchorMax_ = v;
    Sync();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Adopt();
    if (min != anchorMin_ || max != anchorMax_) Canvas::MarkLayoutDirty();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    Adopt();
    if (v != pivot_) Canvas::MarkLayoutDirty();
    pivot_ = v;
    Sync();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Adopt();
    if (v != sizeDelta_) Canvas::MarkLayoutDirty();
    sizeDelta_ = v;
    Sync();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Adopt();
    if (v != anchoredPosition_) Canvas::MarkLayoutDirty();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::Stretch() {
    Adopt();
    if (anchorMin_ != Vector2{0, 0} || anchorMax_ != Vector2{1, 1} || sizeDelta_ != Vector2{} ||
        anchoredPosition_ != Vector2{})
        Canvas::MarkLayoutDirty();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = {};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = int(axis);
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    float stretch =
        i == 0 ? parentSize.x * (anchorMax_.x - anchorMin_.x) : parentSize.y * (anchorMax_.y - anchorMin_.y);
    // For a size of 150 where the anchors already span 200, the delta becomes -50. The other axis
    // keeps its delta.
    Vector2 d = sizeDelta_;
    (i == 0 ? d.x : d.y) = size - stretch;
    SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    SyncChain();
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y});
    corners[1] = t.TransformPoint({r.x, r.y + r.height});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height});
    corners[3] = t.TransformPoint({r.x + r.width, r.y});
}

Vector2 RectTransform::WorldCenter() const {
    SyncChain();
    return transform().TransformPoint(rect().center());
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
    rect.SyncChain();
    Vector2 s = rect.transform().lossyScale();
    // A scale near zero on either axis has no usable inverse, so the point is refused and local
    // stays untouched.
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;
    local = rect.transform().InverseTransformPoint(screen);
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& world) {
    world = screen;  // overlay canvases live in screen space
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector2 world) {
    if (!camera) camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace Engine
