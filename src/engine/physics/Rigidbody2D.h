#pragma once
// A rigid body of the 2D physics: the object's transform moves with the simulation.
//
// Dynamic bodies are moved by the solver (velocity, forces, contacts), kinematic ones only by their
// velocity and MovePosition, static ones never. The body is the object's; colliders on the object
// and on its children (without a body of their own) are its shapes. Setting the transform moves the
// body at the start of the next physics step (a watched transform, so an unmoved body costs nothing);
// MovePosition is applied inside the next step, so one set in FixedUpdate lands in that same step.
// A disabled or unsimulated body is out of the world: its contacts end (with an Exit) at once.
// Angles are in degrees, distances in world units, times in seconds.

#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class b2Body;

namespace Engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component, private TransformWatcher {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // An unsimulated body keeps its object but takes no part in the world (no contacts, no queries).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    // The body's pose as of the last physics step (or the last sync from the transform).
    Vector2 position() const;
    float rotation() const;
    // Move to a position inside the next physics step (contacts on the way are solved). The last
    // call before the step wins.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    float mass() const;
    void SetMass(float mass);  // spread over the shapes by their areas
    float drag() const { return drag_; }
    void SetDrag(float linearDamping);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    bool IsAwake() const;
    void WakeUp();

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    // The engine's: the body, made on first use.
    b2Body* body();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    void TransformChanged() override;
    bool InWorld() const { return isActiveAndEnabled() && simulated_; }
    void UpdateEnabled();

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool watching_ = false;
    bool dirty_ = false;   // in the physics' list of bodies to sync from their transform
    bool moving_ = false;  // in the physics' list of pending moves
    bool moveRotation_ = false;
    Vector2 movePosition_;
    float moveDegrees_ = 0;
    Vector2 velocityBeforeMove_;
    float drag_ = 0, gravityScale_ = 1, mass_ = 0;  // mass 0: from the shapes' density
};

}  // namespace Engine
