/*
 * Keeps a collider's Box2D fixtures in step with its settings, its transform and its body. Attach
 * finds or makes the body and has the subclass add fixtures; Detach takes them out, and an empty
 * fixtures_ reads as being out of the world. Setters that alter the geometry store the value and
 * call ShapeChanged, which tries the subclass's Reshape in place and falls back on Rebuild, a
 * Detach followed by an Attach. Subclasses build their geometry in the body's space through
 * ShapeFrame::Map. Attach and Detach must not run inside a Box2D step, when the world is locked.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {
b2Vec2 V(Vector2 v) {
    return {v.x, v.y};
}

// Twice the signed area of the hull Box2D would make; polygons too thin for it are refused here
// rather than by the solver's own assertion.
bool UsablePolygon(const Vector2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    float area = 0;
    for (int i = 1; i + 1 < count; ++i) {
        Vector2 a = points[i] - points[0], b = points[i + 1] - points[0];
        // Triangles of the fan from points[0] count by absolute value, so the winding has no
        // effect. A 1 x 1 box gives 1 + 1 = 2; one of 0.005 x 0.005 gives 0.00005 and is refused,
        // as are points on one line, which give 0.
        area += std::fabs(a.x * b.y - a.y * b.x);
    }
    return area > 1e-4f;
}

bool SetPolygon(b2PolygonShape& shape, const Vector2* points, int count) {
    // Also bounds count, so the copy below cannot overrun v.
    if (!UsablePolygon(points, count)) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i] = V(points[i]);
    shape.Set(v, count);
    return true;
}
}  // namespace

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}
Transform& Collision2D::transform() const {
    return collider->transform();
}

Vector2 Collider2D::ShapeFrame::Map(Vector2 local) const {
    Vector2 world = transform->TransformPoint(local);
    // Undoes the body's position, then its rotation; the collider's scale stays in the result,
    // since a b2Body has none. With the body at (10, 0) turned by 90 degrees, the world point (10,
    // 2) becomes (0, 2) and then (2, 0).
    return (world - bodyPosition).Rotated(-bodyRadians * Rad2Deg);
}

Collider2D::~Collider2D() {
    Physics2D::ColliderGone();
    if (ignoring_.size()) Physics2D::ForgetIgnores(*this);
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::OnDestroy() {
    Physics2D::ColliderGone();
    // Finds nothing left to undo if OnDisable has already detached.
    Detach();
    if (ignoring_.size()) Physics2D::ForgetIgnores(*this);
}

Collider2D::ShapeFrame Collider2D::FrameFor(b2Body& body) const {
    ShapeFrame f;
    f.bodyPosition = {body.GetPosition().x, body.GetPosition().y};
    f.bodyRadians = body.GetAngle();
    f.transform = &transform();
    f.scale = transform().lossyScale();
    return f;
}

void Collider2D::Attach() {
    if (!fixtures_.empty() || IsBeingDestroyed()) return;
    // One hook serves all objects. It captures nothing, so it does not depend on the collider that
    // installed it.
    if (!GameObject::layerChanged) {
        // Refilter the shapes of an object whose layer changed. Rare: walks its components once.
        GameObject::layerChanged = [](GameObject& object) {
            for (size_t i = 0; i < object.componentCount(); ++i)
                if (auto* c = dynamic_cast<Collider2D*>(object.GetComponentAt(i)))
                    for (b2Fixture* f : c->fixtures_) f->Refilter();
        };
    }
    rigidbody_ = gameObject().GetComponentInParent<Rigidbody2D>(true);
    // A body on its way out counts as none: the collider gets a static body of its own, not one
    // from further up.
    if (rigidbody_ && rigidbody_->IsBeingDestroyed()) rigidbody_ = nullptr;
    b2Body* body = nullptr;
    if (rigidbody_) {
        body = rigidbody_->body();
        rigidbody_->colliders_.push_back(this);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        // The body takes over position and rotation, so for a collider without rotated, unevenly
        // scaled parents Map leaves only scale and offset in the shape: offset (1, 0) at scale (2,
        // 1) lands at (2, 0).
        def.position = V(transform().position());
        def.angle = transform().rotation() * Deg2Rad;
        ownBody_ = Physics2D::World().CreateBody(&def);
        body = ownBody_;
    }
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // IsTouching casts this back to a collider, so a fixture must not outlive the collider that
    // made it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    AddFixtures(*body, FrameFor(*body), def);
    // Box2D recomputes the body's mass from its shapes as fixtures are added, so a mass set on the
    // Rigidbody2D has to be applied again.
    if (rigidbody_ && rigidbody_->mass_ > 0) rigidbody_->SetMass(rigidbody_->mass_);
    // A shape on its body's own object moves with the body; others watch their transform (a static
    // shape, or a child of the body's object).
    if (!rigidbody_ || &rigidbody_->gameObject() != &gameObject()) {
        transform().AddWatcher(*this);
        watching_ = true;
    }
}

void Collider2D::Detach() {
    if (watching_) transform().RemoveWatcher(*this);
    watching_ = false;
    dirty_ = false;
    b2World& world = Physics2D::World();
    if (rigidbody_) {
        // Without a body there is nothing to destroy: Box2D frees a body's fixtures along with it,
        // and the pointers left in fixtures_ are only dropped below.
        if (b2Body* body = rigidbody_->body_)
            for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
        std::erase(rigidbody_->colliders_, this);
        rigidbody_ = nullptr;
    }
    if (ownBody_) {
        // Takes the fixtures with it, so they need no DestroyFixture of their own.
        world.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    bool had = !fixtures_.empty();
    fixtures_.clear();
    // Comes last, when body, fixtures and watcher are already let go, so code run by an Exit finds
    // this collider fully out of the world.
    if (had) Physics2D::FlushExits();
}

void Collider2D::Rebuild() {
    // On a disabled collider the setters only store their values; the Attach of its next OnEnable
    // reads them.
    if (!isActiveAndEnabled()) return;
    Detach();
    Attach();
}

void Collider2D::TransformChanged() {
    // Only reports the move, and not again while dirty_ is set; the shape is not touched here.
    if (!dirty_ && !fixtures_.empty()) Physics2D::ColliderDirty(*this);
}

void Collider2D::ShapeChanged() {
    if (fixtures_.empty()) return;
    b2Body* body = rigidbody_ ? rigidbody_->body_ : ownBody_;
    if (body && Reshape(FrameFor(*body))) {
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
        // Writing into a shape leaves the body's mass and inertia as they were, so they are
        // recomputed first and a mass set by hand is put back after.
        if (body->GetType() == b2_dynamicBody) body->ResetMassData();
        if (rigidbody_ && rigidbody_->mass_ > 0) rigidbody_->SetMass(rigidbody_->mass_);
        return;
    }
    // Unlike the path above, this ends the current contacts with an Exit. It is also the way for a
    // shape that became too small: AddFixtures then warns and adds none.
    Rebuild();
}

void Collider2D::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // Made again rather than switched in place: the solver would carry the contacts over under the
    // new kind without a word, and the old kind's Exit would never be told.
    Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    if (rigidbody_ && rigidbody_->body_) rigidbody_->body_->ResetMassData();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    // Box2D mixes friction when a contact is created, so a pair already in contact keeps its old
    // value; the same goes for bounciness.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) return {};
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (b2Fixture* f : fixtures_)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
            // The first box replaces the zero one; combining with it would stretch the result to
            // the world's origin, turning (5, 5)..(6, 6) into (0, 0)..(6, 6).
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // Edge shapes contain no points in Box2D, so an EdgeCollider2D gives false even inside a
    // closed loop.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(V(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    for (b2Fixture* f : fixtures_)
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching()) continue;
            b2Fixture* a = c->GetFixtureA();
            b2Fixture* b = c->GetFixtureB();
            // The body's list also holds contacts of its other fixtures, perhaps of other
            // colliders; o stays null for those that do not involve f.
            b2Fixture* o = a == f ? b : b == f ? a : nullptr;
            if (o && reinterpret_cast<Collider2D*>(o->GetUserData().pointer) == &other) return true;
        }
    return false;
}

// --- shapes ---

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    ShapeChanged();
}

namespace {
b2CircleShape CircleFor(const Collider2D::ShapeFrame& frame, Vector2 offset, float radius) {
    b2CircleShape s;
    s.m_p = V(frame.Map(offset));
    // A circle cannot become an ellipse, so the larger axis wins, mirrored or not: radius 0.5 at
    // scale (2, -3) gives 1.5. The floor below keeps a radius of 0 a valid shape.
    float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    s.m_radius = std::max(radius * scale, 0.001f);
    return s;
}
}  // namespace

void CircleCollider2D::AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
    b2CircleShape s = CircleFor(frame, offset(), radius_);
    // CreateFixture clones the shape, so pointing at a local is enough.
    def.shape = &s;
    fixtures_.push_back(body.CreateFixture(&def));
}

bool CircleCollider2D::Reshape(const ShapeFrame& frame) {
    if (fixtures_.size() != 1) return false;
    *static_cast<b2CircleShape*>(fixtures_[0]->GetShape()) = CircleFor(frame, offset(), radius_);
    return true;
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

namespace {
bool BoxFor(const Collider2D::ShapeFrame& frame, Vector2 offset, Vector2 size, b2PolygonShape& out) {
    Vector2 h = size * 0.5f;
    // Corners are mapped one by one, so rotation and uneven scale come through. A mirrored scale
    // reverses their order, which does no harm because b2PolygonShape::Set builds the hull itself.
    Vector2 corners[4] = {frame.Map(offset + Vector2{-h.x, -h.y}), frame.Map(offset + Vector2{h.x, -h.y}),
                          frame.Map(offset + Vector2{h.x, h.y}), frame.Map(offset + Vector2{-h.x, h.y})};
    return SetPolygon(out, corners, 4);
}
}  // namespace

void BoxCollider2D::AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
    b2PolygonShape s;
    if (!BoxFor(frame, offset(), size_, s)) {
        Log::Warning("BoxCollider2D on '", gameObject().name(), "': size ", size_.x, " x ", size_.y,
                     " is too small for a shape; it has none");
        return;
    }
    def.shape = &s;
    fixtures_.push_back(body.CreateFixture(&def));
}

bool BoxCollider2D::Reshape(const ShapeFrame& frame) {
    if (fixtures_.size() != 1) return false;
    b2PolygonShape s;
    // Built in a local first, so a refusal leaves the fixture's shape untouched for ShapeChanged
    // to rebuild.
    if (!BoxFor(frame, offset(), size_, s)) return false;
    *static_cast<b2PolygonShape*>(fixtures_[0]->GetShape()) = s;
    return true;
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::Outline(const ShapeFrame& frame, Vector2 (&out)[8]) const {
    // Along the long axis: a straight middle and two half-round ends of four points each.
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float r = (vertical ? size_.x : size_.y) * 0.5f;
    // Half the straight middle. The default 0.5 x 1 has r = 0.25 and len = 0.25. A long side
    // shorter than the short one gives 0: the ends then meet, and Box2D merges the points they
    // share, leaving six corners.
    float len = std::max((vertical ? size_.y : size_.x) * 0.5f - r, 0.0f);
    const float a[4] = {0, 60, 120, 180};
    for (int i = 0; i < 4; ++i) {
        // With those defaults the top runs (0.25, 0.25), (0.125, 0.467), (-0.125, 0.467), (-0.25,
        // 0.25); the bottom is its point reflection. No point lies on the tip, so the outline ends
        // a little short of 0.5.
        Vector2 top = Vector2{r, 0}.Rotated(a[i]) + Vector2{0, len};
        Vector2 bottom = Vector2{-r, 0}.Rotated(a[i]) - Vector2{0, len};
        if (!vertical) {
            top = top.Rotated(-90);
            bottom = bottom.Rotated(-90);
        }
        out[i] = frame.Map(offset() + top);
        out[i + 4] = frame.Map(offset() + bottom);
    }
}

void CapsuleCollider2D::AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
    Vector2 outline[8];
    Outline(frame, outline);
    b2PolygonShape s;
    if (!SetPolygon(s, outline, 8)) {
        Log::Warning("CapsuleCollider2D on '", gameObject().name(), "': too small for a shape; it has none");
        return;
    }
    def.shape = &s;
    fixtures_.push_back(body.CreateFixture(&def));
}

bool CapsuleCollider2D::Reshape(const ShapeFrame& frame) {
    if (fixtures_.size() != 1) return false;
    Vector2 outline[8];
    Outline(frame, outline);
    b2PolygonShape s;
    if (!SetPolygon(s, outline, 8)) return false;
    *static_cast<b2PolygonShape*>(fixtures_[0]->GetShape()) = s;
    return true;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
    Vector2 mapped[b2_maxPolygonVertices];
    // Capped to fit mapped; a longer list is still refused below, not cut short.
    int n = int(std::min(points_.size(), size_t(b2_maxPolygonVertices)));
    for (int i = 0; i < n; ++i) mapped[i] = frame.Map(offset() + points_[i]);
    b2PolygonShape s;
    if (points_.size() > size_t(b2_maxPolygonVertices) || !SetPolygon(s, mapped, n)) {
        Log::Warning("PolygonCollider2D on '", gameObject().name(), "': ", points_.size(),
                     " points do not make a convex polygon of 3 to ", b2_maxPolygonVertices,
                     " points; it has no shape");
        return;
    }
    def.shape = &s;
    fixtures_.push_back(body.CreateFixture(&def));
}

bool PolygonCollider2D::Reshape(const ShapeFrame& frame) {
    // The size test must come before the copy, as n is not capped here.
    if (fixtures_.size() != 1 || points_.size() > size_t(b2_maxPolygonVertices)) return false;
    Vector2 mapped[b2_maxPolygonVertices];
    int n = int(points_.size());
    for (int i = 0; i < n; ++i) mapped[i] = frame.Map(offset() + points_[i]);
    b2PolygonShape s;
    if (!SetPolygon(s, mapped, n)) return false;
    *static_cast<b2PolygonShape*>(fixtures_[0]->GetShape()) = s;
    return true;
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    // Edges have no Reshape, as their number can change with the points, so this goes through
    // Rebuild and ends the current contacts.
    ShapeChanged();
}

void EdgeCollider2D::AddFixtures(b2Body& body, const ShapeFrame& frame, b2FixtureDef& def) {
    // Two-sided edges, one shape each: a body stays on whichever side it is, inside the map's bounds
    // or outside a wall, whatever way the points wind. The contacts of the edges count as one.
    std::vector<b2Vec2> v;
    v.reserve(points_.size() + 1);
    for (Vector2 p : points_) {
        b2Vec2 m = V(frame.Map(offset() + p));
        if (!std::isfinite(m.x) || !std::isfinite(m.y)) continue;
        // Points closer than b2_linearSlop to the last one kept are merged, as they would make an
        // edge of almost no length.
        if (!v.empty() && b2DistanceSquared(v.back(), m) <= b2_linearSlop * b2_linearSlop) continue;
        v.push_back(m);
    }
    // Closes the loop unless the points already end where they began. Two points are left open,
    // since closing them would only repeat their one edge.
    if (loop_ && v.size() > 2 && b2DistanceSquared(v.front(), v.back()) > b2_linearSlop * b2_linearSlop)
        v.push_back(v.front());
    if (v.size() < 2) {
        Log::Warning("EdgeCollider2D on '", gameObject().name(), "': ", points_.size(),
                     " points are too few for an edge; it has no shape");
        return;
    }
    // One fixture per neighbouring pair: a loop of four corners holds five points here and makes
    // four edges.
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(v[i], v[i + 1]);
        def.shape = &edge;
        fixtures_.push_back(body.CreateFixture(&def));
    }
}

}  // namespace Engine
