#pragma once
// The 2D physics world: stepping, contacts, queries and collision filtering.
//
// The world is stepped once per fixed step of the runtime, after every FixedUpdate, so forces and
// MovePosition set there act in the same step; time scale 0 runs no fixed steps and so freezes it.
// In script mode (SimulationMode2D::Script) the fixed step leaves the world alone and Simulate
// steps it. Before a step, the bodies and shapes whose transforms changed are moved (a list of the
// changed ones, never a walk of every body); after it, moved bodies write their pose back.
//
// Contacts are gathered while the solver runs and delivered after the step: each pair gets Enter
// once, Stay in every following step while it touches, and Exit when it separates, when either side
// is disabled or destroyed, or when a pool takes it back. See Collider2D.h for who is called.
//
// Queries run against the state of the last step. Hits hold raw pointers: use them at once, never
// past the frame. Layer masks are 32-bit sets of layers (LayerMask.h); by default queries see
// triggers too.

#include <cstdint>
#include <limits>
#include <span>

#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;

namespace Engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;  // from the ray's origin, in world units
    float fraction = 0;  // of the ray's length
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

enum class SimulationMode2D { FixedUpdate, Script };

class Physics2D {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);  // zero by default: the game is seen from above
    static SimulationMode2D simulationMode();
    static void SetSimulationMode(SimulationMode2D mode);
    // Step the world by seconds now, with the same syncing and contact delivery as a fixed step.
    // Only in script mode; false (and nothing done) otherwise, or when step is not above 0.
    static bool Simulate(float seconds);
    static inline bool queriesHitTriggers = true;

    // No contact between these two colliders while both exist (ends a current one).
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    // How many collider pairs are told to pass through each other (a collider torn down takes its
    // own pairs with it).
    static size_t IgnoredPairCount();
    // Change the layer matrix at run time (refilters every shape: a rare call).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The nearest hit along the ray, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int32_t layerMask = LayerMask::Everything);
    // Up to results.size() hits ordered by distance; returns how many were written.
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = Infinity, int32_t layerMask = LayerMask::Everything);
    // A collider overlapping the circle or box, or nullptr; the NonAlloc forms write up to
    // results.size() of them (in no particular order) and return how many.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int32_t layerMask = LayerMask::Everything);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int32_t layerMask = LayerMask::Everything);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  int32_t layerMask = LayerMask::Everything);
    static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int32_t layerMask = LayerMask::Everything);

    // Counts for tests and traces.
    static int bodyCount();
    static int touchingPairCount();  // pairs that have been entered and not exited
    static int stepCount();          // world steps since start

    // The engine's: the world; one physics step (the fixed step's hook and Simulate); the Exits of
    // contacts ended outside a step (a shape or body removed), told once the solver has returned.
    static b2World& World();
    static void Step(float seconds);
    static void FlushExits();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    static void BodyDirty(Rigidbody2D& body);
    static void BodyMoved(Rigidbody2D& body);
    static void ColliderDirty(Collider2D& collider);
    static void ForgetIgnores(Collider2D& collider);
    static void ColliderGone();  // a collider or body torn down: raw pointers are asked for again
};

}  // namespace Engine
