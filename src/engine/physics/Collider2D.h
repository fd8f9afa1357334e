#pragma once
// Colliders of the 2D physics: the shapes of a body and the source of contact callbacks.
//
// A collider belongs to the nearest Rigidbody2D on its object or above it; without one it is a
// static shape of its own, moved with its transform. The shape follows the collider's transform
// (position, rotation, scale) and offset; a change of the transform relative to the body reshapes
// it in place, keeping its contacts. A trigger takes part in contacts without pushing; switching
// the flag while touching ends the contacts of the old kind (Exit) and starts those of the new one
// (Enter) in the next step. The collider's layer is its object's (GameObject::SetLayer refilters).
//
// Contact callbacks (OnTriggerEnter2D ... OnCollisionExit2D) go to every active, enabled component
// of the collider's object and, when the body is on another object, of the body's object. They run
// after the physics step, so a handler may destroy, disable, re-layer or pool anything; disabling
// or destroying a collider (its object, its body, a return to a pool) ends its contacts with an Exit
// to the other side at once.

#include <vector>

#include "engine/Component.h"
#include "engine/PointerIndex.h"
#include "engine/Transform.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace Engine {

class Rigidbody2D;

struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
};

// What a contact callback with a solid contact is given, seen from the receiving side.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // the receiving side's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other body (nullptr for a static shape)
    Vector2 relativeVelocity;             // the other body's velocity minus this one's
    Vector2 point;                        // a contact point in world space (zero on Exit)
    Vector2 normal;                       // from the other side towards this one
    int contactCount = 0;
    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
};

class Collider2D : public Component, private TransformWatcher {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider is a shape of (nullptr for a static shape of its own).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // In the world: enabled, active, and its body simulated.
    bool InWorld() const { return !fixtures_.empty(); }
    // The world-space box around the shape; empty when not in the world.
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Touching that collider as of the last step (a contact that has been entered).
    bool IsTouching(const Collider2D& other) const;

    // Where shapes are built: Map turns a point of the collider's local space (offset included)
    // into its body's space; scale is the collider's world scale.
    struct ShapeFrame {
        Vector2 bodyPosition;
        float bodyRadians = 0;
        const Transform* transform = nullptr;
        Vector2 scale;
        Vector2 Map(Vector2 local) const;
    };

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape changed (a setter of a subclass): rebuild it.
    void ShapeChanged();

    virtual void AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) = 0;
    // Reshape existing fixtures in place; false when they must be made again.
    virtual bool Reshape(const ShapeFrame& frame) { return false; }
    std::vector<b2Fixture*> fixtures_;  // the shapes in the world; empty when out of it

private:
    friend class Rigidbody2D;
    friend class Physics2D;
    void TransformChanged() override;
    void Attach();
    void Detach();
    void Rebuild();
    ShapeFrame FrameFor(b2Body& body) const;

    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    bool isTrigger_ = false;
    bool watching_ = false;
    bool dirty_ = false;
    // The colliders this one passes through, by instance id: each pair is kept on both sides, so a
    // collider torn down forgets its own pairs without a search of every pair.
    FlatMap<Collider2D*> ignoring_;
    Vector2 offset_;
    float density_ = 1, friction_ = 0.4f, bounciness_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
    bool Reshape(const ShapeFrame& frame) override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
    bool Reshape(const ShapeFrame& frame) override;

private:
    Vector2 size_ = Vector2::one();
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule of the given overall size, its round ends made of four edges each.
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
    bool Reshape(const ShapeFrame& frame) override;

private:
    void Outline(const ShapeFrame& frame, Vector2 (&out)[8]) const;
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A convex polygon of 3 to 8 points (the hull of the points given).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;
    bool Reshape(const ShapeFrame& frame) override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A chain of two-sided edges; a loop closes it (the map's bounds). Bodies stay on whichever side
// of it they are.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    bool loop() const { return loop_; }
    void SetPoints(std::vector<Vector2> points, bool loop = false);

protected:
    void AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool loop_ = false;
};

}  // namespace Engine
