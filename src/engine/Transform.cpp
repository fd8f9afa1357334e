/*
 * Places a game object by walking its chain of parents: world values are worked out on request,
 * and world setters turn their input into local values through the parent. Nothing is cached, so a
 * moved parent shows in its children on the next read. Each transform also counts the watchers on
 * itself and below, which lets a change skip branches that nobody watches. Adding, removing and
 * reparenting must keep those counts in step.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Scale, then rotate, then translate, and on up the parents. With scale 2, rotation 90 and
// position (5,0), local (1,0) becomes (2,0), then (0,2), then (5,2).
Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vector2 inParent = scaled.Rotated(localRotation_) + localPosition_;
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes the steps of TransformPoint in reverse, starting at the topmost parent. An axis with zero
// scale has no inverse and yields 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Transform* p = parent();
    Vector2 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector2 v = (inParent - localPosition_).Rotated(-localRotation_);
    return {localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0};
}

Vector2 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector2 worldPosition) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
    Changed();
}

float Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
    Changed();
}

void Transform::SetPlacementUnwatched(Vector2 worldPosition, float worldDegrees) {
    Transform* p = parent();
    if (!p) {
        localPosition_ = worldPosition;
        localRotation_ = worldDegrees;
        return;
    }
    localPosition_ = p->InverseTransformPoint(worldPosition);
    localRotation_ = worldDegrees - p->rotation();
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
    for (Transform* t = this; t; t = t->parent()) ++t->watchedBelow_;
}

// A watcher that is not in this list changes nothing, counts included.
void Transform::RemoveWatcher(TransformWatcher& watcher) {
    for (TransformWatcher** w = &watchers_; *w; w = &(*w)->nextWatcher_) {
        if (*w == &watcher) {
            *w = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            for (Transform* t = this; t; t = t->parent()) --t->watchedBelow_;
            return;
        }
    }
}

// Starts at the parent, since a move leaves the watchers at or below this transform the same.
void Transform::AddWatchCountToParents(int delta) {
    for (Transform* t = parent(); t; t = t->parent()) t->watchedBelow_ += delta;
}

void Transform::NotifySubtree() {
    // A watcher may remove itself while told (a collider rebuilding its body): take the next first.
    for (TransformWatcher* w = watchers_; w;) {
        TransformWatcher* next = w->nextWatcher_;
        w->TransformChanged();
        w = next;
    }
    for (size_t i = 0; i < owner_.childCount(); ++i) {
        Transform& child = owner_.GetChild(i)->transform();
        if (child.watchedBelow_) child.NotifySubtree();
    }
}

Vector2 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale_;
    Vector2 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y};
}

// A near-zero direction has no angle, so the rotation stays.
void Transform::SetUp(Vector2 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(std::atan2(direction.y, direction.x) * Rad2Deg - 90.0f);
}

void Transform::SetRight(Vector2 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(std::atan2(direction.y, direction.x) * Rad2Deg);
}

}  // namespace Engine
