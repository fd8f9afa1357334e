#pragma once
// The placement of a game object: local position, rotation (degrees about the view axis) and scale
// relative to its parent, and the world placement derived from the parent chain. World values are
// computed on demand by walking the parents (scene hierarchies here are a few levels deep).
//
// Watchers (the physics bodies and colliders) are told when the placement of their transform may
// have changed: a setter on it or on one of its parents, or a change of parent. A transform with no
// watcher in its subtree pays one counter test per setter and nothing else.

#include "engine/Math.h"

namespace Engine {

class GameObject;

// Told by a watched transform that its world placement may have changed. A watcher removes itself
// before it goes.
class TransformWatcher {
public:
    virtual void TransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p) {
        localPosition_ = p;
        Changed();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Changed();
    }
    Vector2 localScale() const { return localScale_; }
    void SetLocalScale(Vector2 s) {
        localScale_ = s;
        Changed();
    }
    // Depth inside the 2D plane; kept for code that places objects in front of others.
    float localZ() const { return localZ_; }
    void SetLocalZ(float z) { localZ_ = z; }

    Vector2 position() const;
    void SetPosition(Vector2 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector2 lossyScale() const;

    // A point from this transform's space to world space and back.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    Vector2 TransformDirection(Vector2 local) const { return local.Rotated(rotation()); }
    Vector2 InverseTransformDirection(Vector2 world) const { return world.Rotated(-rotation()); }

    Vector2 right() const { return Vector2::right().Rotated(rotation()); }
    Vector2 up() const { return Vector2::up().Rotated(rotation()); }
    void SetUp(Vector2 direction);
    void SetRight(Vector2 direction);

    void Translate(Vector2 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(float degrees) {
        localRotation_ += degrees;
        Changed();
    }

    // Set the world placement without telling the watchers: the physics writes simulated poses
    // back this way, since the body it would tell is the one the pose came from.
    void SetPlacementUnwatched(Vector2 worldPosition, float worldDegrees);

    // Watchers, in no particular order. Adding and removing cost one walk up the parents.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    // The number of watchers on this transform and below it.
    int watchedBelow() const { return watchedBelow_; }
    // Tell every watcher on this transform and below it (setters do this themselves).
    void Changed() {
        if (watchedBelow_) NotifySubtree();
    }
    // The parent changed: the game object moves its watcher count from the old parents to the new.
    void AddWatchCountToParents(int delta);

private:
    void NotifySubtree();

    GameObject& owner_;
    Vector2 localPosition_;
    float localRotation_ = 0;
    Vector2 localScale_ = Vector2::one();
    float localZ_ = 0;
    TransformWatcher* watchers_ = nullptr;
    int watchedBelow_ = 0;
};

}  // namespace Engine
