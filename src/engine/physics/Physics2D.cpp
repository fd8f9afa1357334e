#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Engine {

namespace {

b2Vec2 V(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

enum class PairState : uint8_t { Entering, Touching, Exiting, Dead };

// Pair indexes by collider pair: open addressing with linear probing and backward-shift removal,
// so contacts beginning and ending every step allocate nothing once the table has grown.
class PairTable {
public:
    static constexpr uint64_t Empty = ~0ull;
    uint32_t* Find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == Empty) return nullptr;
        }
    }
    void Set(uint64_t key, uint32_t value) {
        if (uint32_t* v = Find(key)) {
            *v = value;
            return;
        }
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].key != Empty) i = (i + 1) & mask_;
        slots_[i] = {key, value};
        ++count_;
    }
    void Erase(uint64_t key) {
        if (slots_.empty()) return;
        size_t i = Home(key);
        while (slots_[i].key != key) {
            if (slots_[i].key == Empty) return;
            i = (i + 1) & mask_;
        }
        // Pull later entries of the run back over the hole.
        for (size_t j = (i + 1) & mask_; slots_[j].key != Empty; j = (j + 1) & mask_) {
            size_t home = Home(slots_[j].key);
            bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!between) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i].key = Empty;
        --count_;
    }
    // The key whose value is index (a slow walk, for a pair whose side vanished).
    uint64_t KeyOf(uint32_t index) const {
        for (const Slot& s : slots_)
            if (s.key != Empty && s.value == index) return s.key;
        return Empty;
    }

private:
    struct Slot {
        uint64_t key = Empty;
        uint32_t value = 0;
    };
    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_; }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.key != Empty) Set(s.key, s.value);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0, count_ = 0;
};

// One contact between two shapes as the game sees it. Refs, since a handler may destroy either
// side while the pairs are being delivered.
// Shapes made of several solver shapes (edge chains) touch through several contacts at once; the
// pair counts them and is one contact to the game.
struct Pair {
    b2Contact* contact;  // one live solver contact of the pair, nullptr when it has ended
    int contacts;        // live solver contacts
    Ref<Collider2D> a, b;
    PairState state;
    bool trigger;
    // Solid contacts: what the callbacks report, taken before any handler runs.
    Vector2 point, normal, velocityA, velocityB;
    int points;
    bool taken;  // the snapshot above is this step's
    // No receiver hears its Exit either, so the snapshot need not be kept up to date.
    bool exitUnheard;
    // GameObject::ComponentsAdded() + 1 when the pair was last found to have no receiver for its
    // Stay callback (0: not known). Until a component is added anywhere, its steps are skipped.
    uint64_t quietSince;
};

class Listener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
};

class Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
};

struct PhysicsWorld {
    b2World world{b2Vec2(0, 0)};
    Listener listener;
    Filter filter;
    SimulationMode2D mode = SimulationMode2D::FixedUpdate;
    int hook = 0;
    int steps = 0;
    bool inStep = false;
    bool delivering = false;
    bool flushing = false;

    std::vector<Pair> pairs;  // in the order they began; holes are Dead
    PairTable byColliders;    // PairSlots of the two colliders: the live pair's index
    size_t deadPairs = 0;
    std::vector<uint32_t> exits;  // pairs ended outside the step, to be told
    std::vector<Ref<Rigidbody2D>> dirtyBodies, movers;
    std::vector<Ref<Collider2D>> dirtyColliders;
    size_t ignoredPairs = 0;            // pairs told to pass through each other
    std::vector<RaycastHit2D> rayHits;  // reused by every ray cast
    uint64_t collidersGone = 0;         // colliders torn down so far

    PhysicsWorld() {
        world.SetContactListener(&listener);
        world.SetContactFilter(&filter);
        // No sleeping: a resting actor must still feel a shape moved onto it by its transform (a
        // static hit box has no velocity to wake it), and in a run nearly everything moves anyway.
        world.SetAllowSleeping(false);
    }
};

PhysicsWorld& W() {
    // Made on first use and never torn down: components may outlive static destruction order.
    static PhysicsWorld* w = new PhysicsWorld();
    if (!w->hook)
        w->hook = Runtime::AddHook(FramePhase::AfterFixed, [] {
            if (W().mode == SimulationMode2D::FixedUpdate) Physics2D::Step(Time::fixedDeltaTime());
        });
    return *w;
}

// The two colliders' handle slots, smaller first: unique among live objects.
uint64_t PairSlots(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.HandleSlot(), y = b.HandleSlot();
    return x < y ? (x << 32) | y : (y << 32) | x;
}

void Listener::BeginContact(b2Contact* contact) {
    PhysicsWorld& w = W();
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    uint64_t key = PairSlots(*a, *b);
    if (uint32_t* found = w.byColliders.Find(key)) {
        Pair& p = w.pairs[*found];
        ++p.contacts;
        p.contact = contact;
        return;
    }
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    uint32_t index = uint32_t(w.pairs.size());
    w.byColliders.Set(key, index);
    w.pairs.push_back({contact, 1, a, b, PairState::Entering, trigger, {}, {}, {}, {}, 0, false, false, 0});
}

void Listener::EndContact(b2Contact* contact) {
    PhysicsWorld& w = W();
    // The fixtures are still there: the solver tells the end before it lets go of them.
    uint64_t key = PairSlots(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
    uint32_t* found = w.byColliders.Find(key);
    if (!found) return;
    uint32_t index = *found;
    Pair& p = w.pairs[index];
    if (p.contact == contact) p.contact = nullptr;
    if (--p.contacts > 0) return;
    w.byColliders.Erase(key);
    p.contact = nullptr;
    if (p.state == PairState::Entering) {
        // Never told it began: it need not be told it ended.
        p.state = PairState::Dead;
        ++w.deadPairs;
        return;
    }
    p.state = PairState::Exiting;
    // Inside the step the delivery after it tells the Exit; outside (a shape or body removed) the
    // caller flushes it once the solver has returned.
    if (!w.inStep) w.exits.push_back(index);
}

bool Filter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    int la = a->gameObject().layer(), lb = b->gameObject().layer();
    if (!LayerMask::Contains(int32_t(LayerMask::CollisionMask(la)), lb)) return false;
    return !Physics2D::GetIgnoreCollision(*a, *b);
}

// Every active, enabled component of the collider's object, then of its body's object when that
// is another one, that may handle the callback. Indexes: a handler may add components. Once a
// physics component has been torn down (a handler unloading a scene at once) the objects are asked
// for by handle again.
//
// An object none of whose components handles the callback is skipped without a look at them: a
// crowd of bodies that only care when a contact begins costs nothing in the steps it lasts.
template <class F>
void ForReceivers(Collider2D& self, uint8_t callback, F&& call) {
    PhysicsWorld& w = W();
    uint64_t gone = w.collidersGone;
    GameObject* first = &self.gameObject();
    Rigidbody2D* rb = self.attachedRigidbody();
    GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
    auto deliver = [&](GameObject* o) {
        if (o->unhandledContacts() & callback) return;
        Ref<GameObject> ref(o);
        uint8_t unhandled = 0xFF;
        for (size_t i = 0;; ++i) {
            if (gone != w.collidersGone && !ref.Get()) return;
            if (!o->activeInHierarchy() || o->IsBeingDestroyed()) return;
            if (i >= o->componentCount()) break;
            Component* c = o->GetComponentAt(i);
            if (c->isActiveAndEnabled() && !(c->unhandledContacts() & callback)) {
                call(*c);
                if (gone != w.collidersGone && !ref.Get()) return;
            }
            unhandled &= c->unhandledContacts();
        }
        o->NoteUnhandledContacts(unhandled);
    };
    Ref<GameObject> secondRef(second);
    deliver(first);
    if (second && (gone == w.collidersGone || secondRef.Get())) deliver(second);
}

uint8_t CallbackOf(bool trigger, PairState what) {
    if (what == PairState::Entering) return trigger ? Component::TriggerEnter : Component::CollisionEnter;
    if (what == PairState::Touching) return trigger ? Component::TriggerStay : Component::CollisionStay;
    return trigger ? Component::TriggerExit : Component::CollisionExit;
}

bool Gone(const Collider2D* c) {
    return !c || c->IsBeingDestroyed() || c->gameObject().IsBeingDestroyed();
}

Collision2D CollisionFor(const Pair& p, Collider2D& self, Collider2D& other, bool selfIsA) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.contactCount = p.points;
    c.point = p.point;
    // The manifold's normal points from A to B; the receiver is told the one pointing at it.
    c.normal = selfIsA ? -p.normal : p.normal;
    c.relativeVelocity = selfIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
    return c;
}

// Tell both sides of one pair what happened to it.
void Tell(Pair& p, PairState what) {
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) return;
    PhysicsWorld& w = W();
    bool trigger = p.trigger;
    Ref<Collider2D> ra = p.a, rb = p.b;  // the pair may move while handlers run
    const Pair& copy = p;                // read only before the first handler, for the solid contact's data
    // The raw pointers hold while no collider has been torn down since they were taken (a collider
    // is always torn down before it is freed); after one, every use asks the handles again.
    uint64_t gone = w.collidersGone;
    auto alive = [&](const Ref<Collider2D>& ref, Collider2D* raw) {
        return gone == w.collidersGone ? raw : ref.Get();
    };
    auto tell = [&](Component& c, Collider2D& self, Collider2D& other, bool selfIsA) {
        if (trigger) {
            if (what == PairState::Entering)
                c.OnTriggerEnter2D(other);
            else if (what == PairState::Touching)
                c.OnTriggerStay2D(other);
            else
                c.OnTriggerExit2D(other);
        } else {
            Collision2D col = CollisionFor(copy, self, other, selfIsA);
            if (what == PairState::Entering)
                c.OnCollisionEnter2D(col);
            else if (what == PairState::Touching)
                c.OnCollisionStay2D(col);
            else {
                // Apart now: no contact point is left to report.
                col.contactCount = 0;
                col.point = {};
                c.OnCollisionExit2D(col);
            }
        }
    };
    uint8_t callback = CallbackOf(trigger, what);
    ForReceivers(*a, callback, [&](Component& c) {
        Collider2D *self = alive(ra, a), *other = alive(rb, b);
        if (self && other) tell(c, *self, *other, true);
    });
    Collider2D *bb = alive(rb, b), *aa = alive(ra, a);
    if (!bb || !aa) return;
    ForReceivers(*bb, callback, [&](Component& c) {
        Collider2D *self = alive(rb, b), *other = alive(ra, a);
        if (self && other) tell(c, *self, *other, false);
    });
}

void KillPair(PhysicsWorld& w, uint32_t index) {
    Pair& p = w.pairs[index];
    if (p.state == PairState::Dead) return;
    if (p.contacts > 0) {
        // Forgotten while the solver still holds contacts (a side vanished): drop them all.
        uint64_t key = w.byColliders.KeyOf(index);
        if (key != PairTable::Empty) w.byColliders.Erase(key);
    }
    p.contacts = 0;
    p.contact = nullptr;
    p.state = PairState::Dead;
    ++w.deadPairs;
}

void CompactPairs(PhysicsWorld& w) {
    // Holes are skipped wherever the pairs are walked: close them once they are a quarter of the
    // list, so the cost of a move is spread over many ended pairs.
    if (w.deadPairs == 0 || w.delivering || w.flushing || w.deadPairs * 4 < w.pairs.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < w.pairs.size(); ++i) {
        if (w.pairs[i].state == PairState::Dead) continue;
        if (out != i) {
            w.pairs[out] = w.pairs[i];
            if (w.pairs[out].contacts > 0)
                if (Collider2D* a = w.pairs[out].a.Get(); a && w.pairs[out].b.Get())
                    w.byColliders.Set(PairSlots(*a, *w.pairs[out].b.Get()), uint32_t(out));
        }
        ++out;
    }
    w.pairs.resize(out);
    w.deadPairs = 0;
}

// The contact data a solid pair's callbacks report.
void TakeSnapshot(Pair& p) {
    b2WorldManifold m;
    p.contact->GetWorldManifold(&m);
    p.points = p.contact->GetManifold()->pointCount;
    p.point = p.points > 0 ? V(m.points[0]) : Vector2{};
    p.normal = V(m.normal);
    p.velocityA = V(p.contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    p.velocityB = V(p.contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    p.taken = true;
}

// No receiver of either side handles any of the callbacks, as far as the objects know.
bool NoReceiver(const Pair& p, uint8_t callbacks) {
    for (const Ref<Collider2D>* side : {&p.a, &p.b}) {
        Collider2D* c = side->Get();
        if (!c || (c->gameObject().unhandledContacts() & callbacks) != callbacks) return false;
        if (Rigidbody2D* rb = c->attachedRigidbody();
            rb && (rb->gameObject().unhandledContacts() & callbacks) != callbacks)
            return false;
    }
    return true;
}

// Quiet pairs go untold: nobody would hear their Stay, and nobody has been added who might.
bool Quiet(const Pair& p) {
    return p.state == PairState::Touching && p.quietSince == GameObject::ComponentsAdded() + 1;
}

void Deliver(PhysicsWorld& w) {
    w.delivering = true;
    // Snapshot the solid contacts' points first: a handler may free the solver's contact.
    for (Pair& p : w.pairs) {
        p.taken = false;
        if (p.trigger || !p.contact || p.state == PairState::Dead || p.state == PairState::Exiting ||
            (Quiet(p) && p.exitUnheard))
            continue;
        TakeSnapshot(p);
    }
    // Pairs added while delivering (none: the solver is not running) would wait for the next step.
    size_t n = w.pairs.size();
    for (size_t i = 0; i < n; ++i) {
        Pair& p = w.pairs[i];
        if (p.state == PairState::Dead || Quiet(p)) continue;
        if (Gone(p.a.Get()) || Gone(p.b.Get())) {
            // A side destroyed during delivery is told nothing more; its teardown ends the pair.
            if (!p.a.Get() || !p.b.Get()) KillPair(w, uint32_t(i));
            continue;
        }
        PairState what = p.state;
        // Quiet when the snapshots were taken, but a handler has added a component since.
        if (!p.trigger && !p.taken && p.contact && what != PairState::Exiting) TakeSnapshot(p);
        if (what == PairState::Entering) w.pairs[i].state = PairState::Touching;
        if (what == PairState::Exiting) KillPair(w, uint32_t(i));
        uint64_t added = GameObject::ComponentsAdded();
        Tell(w.pairs[i], what);
        Pair& told = w.pairs[i];
        uint8_t stay = told.trigger ? Component::TriggerStay : Component::CollisionStay;
        uint8_t exit = told.trigger ? Component::TriggerExit : Component::CollisionExit;
        if (what == PairState::Touching && told.state == PairState::Touching &&
            added == GameObject::ComponentsAdded() && NoReceiver(told, stay)) {
            told.quietSince = added + 1;
            told.exitUnheard = NoReceiver(told, exit);
        }
    }
    w.delivering = false;
    Physics2D::FlushExits();
    CompactPairs(w);
}

}  // namespace

Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

b2World& Physics2D::World() {
    return W().world;
}

Vector2 Physics2D::gravity() {
    return V(W().world.GetGravity());
}
void Physics2D::SetGravity(Vector2 g) {
    W().world.SetGravity(V(g));
}
SimulationMode2D Physics2D::simulationMode() {
    return W().mode;
}
void Physics2D::SetSimulationMode(SimulationMode2D mode) {
    W().mode = mode;
}
int Physics2D::bodyCount() {
    return W().world.GetBodyCount();
}
int Physics2D::stepCount() {
    return W().steps;
}

int Physics2D::touchingPairCount() {
    int n = 0;
    for (const Pair& p : W().pairs)
        if (p.state == PairState::Touching) ++n;
    return n;
}

bool Physics2D::Simulate(float seconds) {
    PhysicsWorld& w = W();
    if (w.mode != SimulationMode2D::Script || !(seconds > 0) || w.inStep) return false;
    Step(seconds);
    return true;
}

void Physics2D::BodyDirty(Rigidbody2D& body) {
    body.dirty_ = true;
    W().dirtyBodies.emplace_back(&body);
}

void Physics2D::BodyMoved(Rigidbody2D& body) {
    body.moving_ = true;
    W().movers.emplace_back(&body);
}

void Physics2D::ColliderDirty(Collider2D& collider) {
    collider.dirty_ = true;
    W().dirtyColliders.emplace_back(&collider);
}

void Physics2D::Step(float dt) {
    PhysicsWorld& w = W();
    if (w.inStep || w.delivering || w.flushing) return;

    // Move what the game moved since the last step.
    for (auto& ref : w.dirtyBodies) {
        Rigidbody2D* rb = ref.Get();
        if (!rb || !rb->dirty_) continue;
        rb->dirty_ = false;
        if (!rb->body_ || !rb->body_->IsEnabled()) continue;
        rb->body_->SetTransform(V(rb->transform().position()), rb->transform().rotation() * Deg2Rad);
        rb->body_->SetAwake(true);
    }
    w.dirtyBodies.clear();
    for (auto& ref : w.dirtyColliders) {
        Collider2D* c = ref.Get();
        if (!c || !c->dirty_) continue;
        c->dirty_ = false;
        // Moved under another body (a weapon part put under a new parent): made again on it.
        Rigidbody2D* body = c->gameObject().GetComponentInParent<Rigidbody2D>(true);
        if (body && body->IsBeingDestroyed()) body = nullptr;
        if (body != c->rigidbody_) {
            c->Rebuild();
        } else if (c->ownBody_) {
            c->ownBody_->SetTransform(V(c->transform().position()), c->transform().rotation() * Deg2Rad);
            // Scale is not part of a body's pose: reshape for it (cheap for circles and boxes).
            c->ShapeChanged();
        } else if (c->rigidbody_) {
            c->ShapeChanged();
        }
    }
    w.dirtyColliders.clear();
    FlushExits();

    // Moves: the velocity that reaches the target in this step, given back after it.
    for (auto& ref : w.movers) {
        Rigidbody2D* rb = ref.Get();
        if (!rb || !rb->moving_ || !rb->body_ || !rb->body_->IsEnabled()) continue;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(V(rb->movePosition_), rb->moveDegrees_ * Deg2Rad);
            continue;
        }
        rb->velocityBeforeMove_ = V(b->GetLinearVelocity());
        b->SetLinearVelocity(V((rb->movePosition_ - V(b->GetPosition())) / dt));
        if (rb->moveRotation_) b->SetAngularVelocity((rb->moveDegrees_ * Deg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
    }

    w.inStep = true;
    w.world.Step(dt, 8, 3);
    w.inStep = false;
    ++w.steps;

    for (auto& ref : w.movers) {
        Rigidbody2D* rb = ref.Get();
        if (!rb || !rb->moving_) continue;
        rb->moving_ = false;
        if (rb->body_ && rb->body_->GetType() != b2_staticBody) {
            rb->body_->SetLinearVelocity(V(rb->velocityBeforeMove_));
            if (rb->moveRotation_) rb->body_->SetAngularVelocity(0);
        }
        rb->moveRotation_ = false;
    }
    w.movers.clear();

    // Write the simulated poses back to the transforms of the bodies that moved.
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (!rb) continue;
        Transform& t = rb->transform();
        Vector2 p = V(b->GetPosition());
        float deg = b->IsFixedRotation() ? t.rotation() : b->GetAngle() * Rad2Deg;
        if (t.parent() == nullptr && t.localPosition() == p && t.localRotation() == deg) continue;
        t.SetPlacementUnwatched(p, deg);
    }

    Deliver(w);
}

void Physics2D::FlushExits() {
    PhysicsWorld& w = W();
    // Inside delivery the Exits wait until it is over (Deliver flushes last); a nested flush leaves
    // them to the outer one, which walks the list by index as it grows.
    if (w.inStep || w.flushing || w.delivering) return;
    w.flushing = true;
    for (size_t i = 0; i < w.exits.size(); ++i) {
        uint32_t index = w.exits[i];
        Pair& p = w.pairs[index];
        if (p.state != PairState::Exiting) continue;
        KillPair(w, index);
        Tell(w.pairs[index], PairState::Exiting);
    }
    w.exits.clear();
    w.flushing = false;
    CompactPairs(w);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    PhysicsWorld& w = W();
    if (ignore) {
        if (a.ignoring_.Contains(b.InstanceId())) return;
        a.ignoring_.Insert(b.InstanceId(), &b);
        b.ignoring_.Insert(a.InstanceId(), &a);
        ++w.ignoredPairs;
    } else {
        if (!a.ignoring_.Erase(b.InstanceId())) return;
        b.ignoring_.Erase(a.InstanceId());
        --w.ignoredPairs;
    }
    // One side's shapes are enough: their contact with the other is flagged to be filtered again,
    // and the broad phase looks again at everything they overlap, the other side included. The side
    // with fewer such pairs: the hero passes through every enemy, and its own contacts and
    // broad-phase entry need not be gone over again for each one that arrives.
    Collider2D& side = a.ignoring_.size() < b.ignoring_.size() ? a : b;
    for (b2Fixture* f : side.fixtures_) f->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    // Looked up in the smaller table: an enemy's names the hero alone, the hero's every enemy. The
    // contact filter asks this of every pair the broad phase finds, and most tables are empty.
    return a.ignoring_.size() <= b.ignoring_.size() ? a.ignoring_.Contains(b.InstanceId())
                                                    : b.ignoring_.Contains(a.InstanceId());
}

void Physics2D::ColliderGone() {
    ++W().collidersGone;
}

void Physics2D::ForgetIgnores(Collider2D& collider) {
    PhysicsWorld& w = W();
    const uint64_t id = collider.InstanceId();
    collider.ignoring_.ForEach([&](uint64_t, Collider2D* other) {
        other->ignoring_.Erase(id);
        --w.ignoredPairs;
    });
    collider.ignoring_.Clear();
}

size_t Physics2D::IgnoredPairCount() {
    return W().ignoredPairs;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    LayerMask::SetCollision(layerA, layerB, !ignore);
    for (b2Body* b = W().world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !LayerMask::Contains(int32_t(LayerMask::CollisionMask(layerA)), layerB);
}

// --- queries ---

namespace {

bool Wanted(const b2Fixture* f, int32_t mask) {
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    return LayerMask::Contains(mask, ColliderOf(f)->gameObject().layer());
}

class RayCollector : public b2RayCastCallback {
public:
    RayCollector(std::vector<RaycastHit2D>& hits, int32_t mask, float length)
        : hits_(hits), mask_(mask), length_(length) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Wanted(f, mask_)) return -1;  // as if not there
        Collider2D* c = ColliderOf(f);
        hits_.push_back({c, c->attachedRigidbody(), V(point), V(normal), fraction * length_, fraction});
        return 1;  // go on: every hit is wanted, sorted after
    }

private:
    std::vector<RaycastHit2D>& hits_;
    int32_t mask_;
    float length_;
};

// The ray's length when the caller asks for no limit: far beyond any map.
constexpr float LongRay = 1e5f;

int CastRay(Vector2 origin, Vector2 direction, float distance, int32_t mask) {
    PhysicsWorld& w = W();
    w.rayHits.clear();
    Vector2 dir = direction.Normalized();
    if (dir == Vector2{} || !(distance > 0)) return 0;
    float length = std::min(distance, LongRay);
    Vector2 end = origin + dir * length;
    if (b2DistanceSquared(V(origin), V(end)) <= 0) return 0;
    RayCollector collect(w.rayHits, mask, length);
    w.world.RayCast(&collect, V(origin), V(end));
    std::stable_sort(w.rayHits.begin(), w.rayHits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return int(w.rayHits.size());
}

class OverlapCollector : public b2QueryCallback {
public:
    OverlapCollector(const b2Shape& shape, const b2Transform& xf, int32_t mask, std::span<Collider2D*> out)
        : shape_(shape), xf_(xf), mask_(mask), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!Wanted(f, mask_)) return true;
        Collider2D* c = ColliderOf(f);
        for (int i = 0; i < count; ++i)
            if (out_[i] == c) return true;  // one entry per collider
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (b2TestOverlap(&shape_, 0, f->GetShape(), child, xf_, f->GetBody()->GetTransform())) {
                out_[count++] = c;
                break;
            }
        }
        return count < int(out_.size());
    }
    int count = 0;

private:
    const b2Shape& shape_;
    b2Transform xf_;
    int32_t mask_;
    std::span<Collider2D*> out_;
};

int Overlap(const b2Shape& shape, const b2Transform& xf, int32_t mask, std::span<Collider2D*> out) {
    if (out.empty()) return 0;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    OverlapCollector collect(shape, xf, mask, out);
    W().world.QueryAABB(&collect, box);
    return collect.count;
}

int OverlapBoxShape(Vector2 point, Vector2 size, float angle, int32_t mask, std::span<Collider2D*> out) {
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2Transform xf(V(point), b2Rot(angle * Deg2Rad));
    return Overlap(box, xf, mask, out);
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    RaycastHit2D hit;
    RaycastNonAlloc(origin, direction, std::span<RaycastHit2D>(&hit, 1), distance, layerMask);
    return hit;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance, int32_t layerMask) {
    int n = std::min(CastRay(origin, direction, distance, layerMask), int(results.size()));
    std::copy_n(W().rayHits.begin(), n, results.begin());
    return n;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask) {
    Collider2D* c = nullptr;
    return OverlapCircleNonAlloc(point, radius, std::span<Collider2D*>(&c, 1), layerMask) ? c : nullptr;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int32_t layerMask) {
    if (!(radius > 0)) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(V(point), b2Rot(0));
    return Overlap(circle, xf, layerMask, results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    Collider2D* c = nullptr;
    return OverlapBoxShape(point, size, angle, layerMask, std::span<Collider2D*>(&c, 1)) ? c : nullptr;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int32_t layerMask) {
    return OverlapBoxShape(point, size, angle, layerMask, results);
}

}  // namespace Engine
