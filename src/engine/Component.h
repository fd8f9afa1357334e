#pragma once
// A component: the unit of behaviour attached to a game object.
//
// The engine calls, in this order over a component's life:
//   Awake      once, when the component first exists on an object that is active in the hierarchy
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update, in the frame after it was added (never the same frame)
//   FixedUpdate every physics step, Update every frame, LateUpdate after every frame's updates
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when it is destroyed at the end of the frame (only if Awake ran)
// Contact callbacks are delivered after each physics step, never from inside the solver.
// A component whose object is being destroyed gets no further callbacks but OnDisable/OnDestroy.

#include <coroutine>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/InlineVector.h"
#include "engine/Math.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Routine;
class RoutineHandle;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return enableDelivered_; }
    bool IsBeingDestroyed() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Timed routines owned by this component; they stop when it is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name on scaled time: call fn after delay seconds; CancelInvoke stops them.
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The runtime learns which of these three a component's class leaves alone when one of these
    // empty versions is reached, and calls that component for it no more: an override never calls
    // them (a class's own base may, when that base has its own).
    virtual void FixedUpdate() { missingCalls_ |= 1u << FixedUpdateCall; }
    virtual void Update() { missingCalls_ |= 1u << UpdateCall; }
    virtual void LateUpdate() { missingCalls_ |= 1u << LateUpdateCall; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contacts: collider is the other object's collider. The physics learns which of these a
    // component's class leaves alone when one of these empty versions is reached, and calls that
    // component for it no more: an override never calls them.
    virtual void OnTriggerEnter2D(Collider2D& other) { unhandledContacts_ |= TriggerEnter; }
    virtual void OnTriggerStay2D(Collider2D& other) { unhandledContacts_ |= TriggerStay; }
    virtual void OnTriggerExit2D(Collider2D& other) { unhandledContacts_ |= TriggerExit; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { unhandledContacts_ |= CollisionEnter; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { unhandledContacts_ |= CollisionStay; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { unhandledContacts_ |= CollisionExit; }

    // The contact callbacks, as bits.
    enum ContactCallback : uint8_t {
        TriggerEnter = 1,
        TriggerStay = 2,
        TriggerExit = 4,
        CollisionEnter = 8,
        CollisionStay = 16,
        CollisionExit = 32,
    };
    // The contact callbacks this component is known to leave alone (ContactCallback bits).
    uint8_t unhandledContacts() const { return unhandledContacts_; }

    // The calls every frame (or physics step) makes: the runtime keeps a list of the enabled
    // components for each.
    enum FrameCall : uint8_t { FixedUpdateCall, UpdateCall, LateUpdateCall, FrameCallCount };

private:
    friend class GameObject;
    friend class Runtime;
    friend class Routines;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool destroying_ = false;
    bool startQueued_ = false;
    uint8_t unhandledContacts_ = 0;
    uint8_t missingCalls_ = 0;  // the FrameCall bits this component's class has no version of
    uint64_t addedFrame_ = 0;
    // Position in the runtime's list of enabled components for each FrameCall, -1 when not in it.
    int32_t callIndex_[FrameCallCount] = {-1, -1, -1};
    // What the routine runner keeps for this component, so stopping and cancelling by owner
    // touches only the owner's own entries.
    InlineVector<uint32_t, 2> routineSlots_;
    InlineVector<uint32_t, 2> invokeSlots_;
};

}  // namespace Engine
