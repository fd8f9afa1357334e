#pragma once
// Weak handles to engine objects (game objects, components, assets that live in scenes).
//
// Every EngineObject owns a slot in one table; the slot's generation changes when the object is
// destroyed, so a Ref taken earlier tests empty from then on. This is the engine's null test: keep
// Refs across frames, never raw pointers. A Ref is 16 bytes and copying it costs nothing.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class EngineObject;

class HandleTable {
public:
    struct Slot {
        EngineObject* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Acquire(EngineObject* object);
    static void Release(uint32_t index);
    static bool Alive(uint32_t index, uint32_t generation) {
        return index < slots_.size() && slots_[index].generation == generation && slots_[index].object;
    }
    static uint32_t Generation(uint32_t index) { return slots_[index].generation; }
    static size_t LiveCount();
    // Counts released slots: lists of handles that saw the same count have lost no target since.
    static uint64_t ReleaseCount() { return releases_; }

private:
    // Constant-initialised, so objects made by static initialisers of any file find the table ready
    // and it outlives every object with static storage. Slot 0 is never handed out, so a default
    // Ref is empty.
    static inline constinit std::vector<Slot> slots_{};
    static inline constinit std::vector<uint32_t> free_{};
    static inline constinit uint64_t releases_ = 0;
};

// The base of everything a Ref can point at. Not copyable: identity matters.
class EngineObject {
public:
    EngineObject() : slot_(HandleTable::Acquire(this)), generation_(HandleTable::Generation(slot_)) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { HandleTable::Release(slot_); }

    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }
    // A stable id for the object's lifetime, unique among live objects.
    uint64_t InstanceId() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), slot_(other.slot_), generation_(other.generation_) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            const EngineObject* base = AsObject(target);
            slot_ = base->HandleSlot();
            generation_ = base->HandleGeneration();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return ptr_ && HandleTable::Alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The address the handle was made for, whether or not its target lives: a key for finding the
    // entry again, never to be dereferenced.
    T* Address() const { return ptr_; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    template <class U>
    friend class Ref;

    static const EngineObject* AsObject(T* target) {
        if constexpr (std::is_base_of_v<EngineObject, T>)
            return static_cast<const EngineObject*>(target);
        else
            return dynamic_cast<const EngineObject*>(target);  // interfaces implemented by components
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// The null test on a raw pointer that may already be gone is impossible; on a Ref it is this.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace Engine
