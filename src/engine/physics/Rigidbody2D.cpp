/*
 * Keeps one Box2D body in step with its object's transform, settings and enabled state. The b2Body
 * is made on first need by body(), which copies the stored settings into it; setters update both
 * the stored value and the live body, while getters fall back to the transform or stored values
 * when there is no body. UpdateEnabled alone decides when an existing body enters or leaves the
 * world, and it watches the transform only while the body is in. Changes that can end contacts
 * finish with FlushExits.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
b2Vec2 V(Vector2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally gone in OnDestroy; a body whose object never woke has none.
    if (body_) {
        Physics2D::World().DestroyBody(body_);
        body_ = nullptr;
    }
}

// Later calls return the same body, so the stored fields must be right before the first one. The
// body starts disabled if the object is inactive or unsimulated, and its user data points back
// here.
b2Body* Rigidbody2D::body() {
    if (body_) return body_;
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    def.position = V(transform().position());
    def.angle = transform().rotation() * Deg2Rad;
    def.fixedRotation = freezeRotation_;
    def.linearDamping = drag_;
    def.gravityScale = gravityScale_;
    def.enabled = InWorld();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = Physics2D::World().CreateBody(&def);
    return body_;
}

void Rigidbody2D::Awake() {
    body();
    // Shapes already in the world below this object, as static shapes of their own, are this
    // body's from now on. Once per body: a pooled object keeps its body when it comes back.
    std::vector<Collider2D*> shapes;
    gameObject().GetComponentsInChildren(shapes, true);
    for (Collider2D* c : shapes)
        if (c->ownBody_ && c->isActiveAndEnabled()) {
            c->Detach();
            c->Attach();
        }
}

void Rigidbody2D::OnEnable() {
    UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
    UpdateEnabled();
}

// The shapes go before the body, because destroying a b2Body also frees the fixtures on it. The
// loop walks a copy of colliders_, so it holds even if Detach edits that list.
void Rigidbody2D::OnDestroy() {
    Physics2D::ColliderGone();
    if (watching_) transform().RemoveWatcher(*this);
    watching_ = false;
    // Shapes of this body whose colliders outlive it are detached first; their contacts end.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->Detach();
    colliders_.clear();
    if (body_) {
        Physics2D::World().DestroyBody(body_);
        body_ = nullptr;
    }
    // Told last, when no shape or body is left half removed.
    Physics2D::FlushExits();
}

// Safe to call repeatedly: the watcher and the body each change only when their state differs from
// InWorld(). Transform changes go unheard while out of the world, so the pose is read afresh on
// the way in.
void Rigidbody2D::UpdateEnabled() {
    bool in = InWorld();
    if (in && !watching_) {
        transform().AddWatcher(*this);
        watching_ = true;
    } else if (!in && watching_) {
        transform().RemoveWatcher(*this);
        watching_ = false;
    }
    b2Body* b = body();
    if (in == b->IsEnabled()) return;
    if (in) {
        // Enter the world where the object is now: a pooled object spawned elsewhere brings no
        // contact from where it was.
        b->SetTransform(V(transform().position()), transform().rotation() * Deg2Rad);
        dirty_ = false;
        b->SetEnabled(true);
    } else {
        // A move asked for before leaving must not be applied after coming back.
        moving_ = false;
        b->SetEnabled(false);
        Physics2D::FlushExits();
    }
}

void Rigidbody2D::TransformChanged() {
    if (!dirty_ && body_) Physics2D::BodyDirty(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        // Box2D's SetType recomputes the mass from the shapes' densities, so a mass set by hand
        // has to be put back. It also destroys the body's contacts, hence the flush.
        if (type == RigidbodyType2D::Dynamic && mass_ > 0) SetMass(mass_);
        Physics2D::FlushExits();
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    if (value == simulated_) return;
    simulated_ = value;
    // With no body yet the flag is enough, since body() reads it through InWorld().
    if (body_) UpdateEnabled();
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Rad2Deg : transform().rotation();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    movePosition_ = position;
    // A move always carries both a position and an angle; without a requested rotation, the
    // current angle fills the gap.
    if (!moveRotation_) moveDegrees_ = rotation();
    if (!moving_ && InWorld()) Physics2D::BodyMoved(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveDegrees_ = degrees;
    moveRotation_ = true;
    if (!moving_) {
        // With no move pending, the current position is the target, so the body turns in place; a
        // pending MovePosition keeps its own target.
        movePosition_ = position();
        if (InWorld()) Physics2D::BodyMoved(*this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // While a move is pending, the value is recorded here as well as set on the body.
    if (moving_) velocityBeforeMove_ = v;
    if (body()) body_->SetLinearVelocity(V(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Rad2Deg : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    body()->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

// Both act at the centre of mass, so they add no spin, and both wake a sleeping body. On a mass of
// 2, an impulse of 6 adds 3 units per second at once, while a force of 6 over a 0.02 s step adds
// 0.06.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse)
        body()->ApplyLinearImpulseToCenter(V(force), true);
    else
        body()->ApplyForceToCenter(V(force), true);
}

// Box2D gives kinematic and static bodies no mass, so these report 0 whatever mass_ holds.
float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    b2Body* b = body();
    if (b->GetType() != b2_dynamicBody || mass <= 0) return;
    b2MassData data;
    b->GetMassData(&data);
    // Inertia scales with the mass and the centre stays put, so the mass keeps its distribution:
    // going from mass 2 with inertia 4 to mass 6 gives inertia 12.
    data.I = data.mass > 0 ? data.I * mass / data.mass : 0;
    data.mass = mass;
    b->SetMassData(&data);
}

void Rigidbody2D::SetDrag(float linearDamping) {
    drag_ = linearDamping;
    body()->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    body()->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    body()->SetFixedRotation(value);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    body()->SetAwake(true);
}

}  // namespace Engine
