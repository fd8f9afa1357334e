#pragma once
// The placement of a game object: local position, rotation (degrees about the view axis) and scale
// relative to its parent, and the world placement derived from the parent chain. World values are
// computed on demand by walking the parents (scene hierarchies here are a few levels deep).

#include "engine/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vector2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector2 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector2 localScale() const { return localScale_; }
    void SetLocalScale(Vector2 s) { localScale_ = s; }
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
    void Rotate(float degrees) { localRotation_ += degrees; }

private:
    GameObject& owner_;
    Vector2 localPosition_;
    float localRotation_ = 0;
    Vector2 localScale_ = Vector2::one();
    float localZ_ = 0;
};

}  // namespace Engine
