#pragma once
// Observable shared state as assets: a shared variable holds one value that screens, the run and
// the services read and write; a shared event is a parameterless notice; a shared collection is a
// list of live objects with added/removed notices.
//
// Setting Value stores (clamped, for variables with bounds) and calls every listener synchronously,
// inside the assignment; SetValueRaw stores without a notice; Raise notifies without a change.
// Listeners come in two forms: parameterless (they read Value) and typed (they get the new value).
// The value an asset holds at run time starts from its authored "value" and is not saved back.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Asset.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Engine {

template <class T>
class SharedVariable : public Asset {
public:
    using ListenerId = uint32_t;

    const T& Value() const { return value_; }
    void SetValue(const T& v) {
        value_ = Clamp(v);
        Raise();
    }
    void SetValueRaw(const T& v) { value_ = Clamp(v); }
    // Direct access for records changed in place; call Raise after when listeners must know.
    T& Mutable() { return value_; }

    void Raise() { listeners_.Invoke(value_); }

    // Both forms share one list, called in the order added.
    ListenerId AddListener(std::function<void()> fn) {
        return listeners_.AddListener([fn = std::move(fn)](const T&) { fn(); });
    }
    ListenerId AddListener(std::function<void(const T&)> fn) { return listeners_.AddListener(std::move(fn)); }
    void RemoveListener(ListenerId id) { listeners_.RemoveListener(id); }
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
    size_t ListenerCount() const { return listeners_.Count(); }

    template <class V>
    void Fields(V& v) {
        v("value", value_);
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            v("clampToRange", clampToRange_);
            v("minValue", min_);
            v("maxValue", max_);
        }
    }

protected:
    T Clamp(const T& v) const {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (clampToRange_) return std::clamp(v, min_, max_);
        }
        return v;
    }

    T value_{};
    bool clampToRange_ = false;
    T min_{};
    T max_{};
    CallbackList<const T&> listeners_;
};

// Declares a typed shared variable asset: ENGINE_SHARED_VARIABLE(IntVariable, int);
#define ENGINE_SHARED_VARIABLE(Name, Type)               \
    class Name : public ::Engine::SharedVariable<Type> { \
        ENGINE_SERIALIZABLE(Name)                        \
    }

ENGINE_SHARED_VARIABLE(IntVariable, int);
ENGINE_SHARED_VARIABLE(BoolVariable, bool);
ENGINE_SHARED_VARIABLE(LongVariable, int64_t);
ENGINE_SHARED_VARIABLE(FloatVariable, float);
ENGINE_SHARED_VARIABLE(DoubleVariable, double);
ENGINE_SHARED_VARIABLE(StringVariable, std::string);

class SharedEvent : public Asset {
    ENGINE_SERIALIZABLE(SharedEvent)
public:
    using ListenerId = uint32_t;
    void Raise() { listeners.Invoke(); }
    ListenerId AddListener(std::function<void()> fn) { return listeners.AddListener(std::move(fn)); }
    void RemoveListener(ListenerId id) { listeners.RemoveListener(id); }
    template <class V>
    void Fields(V&) {}

private:
    CallbackList<> listeners;
};

// A list asset of live objects. Scene objects and components are held by weak handle: one that is
// destroyed without being removed (its scene unloaded) drops out of the list by itself, with no
// removed notice, instead of leaving a dangling entry. Other types are held by plain pointer and
// their owner removes them.
template <class T>
class SharedCollection : public Asset {
public:
    using Slot = std::conditional_t<std::is_base_of_v<EngineObject, T>, Ref<T>, T*>;

    void Add(T* item) {
        if (!item || Contains(item)) return;
        items_.push_back(Slot(item));
        onItemAdded.Invoke(item);
        onChangeCollection.Invoke();
    }
    void Remove(T* item) {
        auto it =
            std::find_if(items_.begin(), items_.end(), [item](const Slot& s) { return Target(s) == item; });
        if (!item || it == items_.end()) return;
        items_.erase(it);
        onItemRemoved.Invoke(item);
        onChangeCollection.Invoke();
    }
    void Clear() {
        if (items_.empty()) return;
        items_.clear();
        onChangeCollection.Invoke();
    }
    bool Contains(const T* item) const {
        return item &&
               std::any_of(items_.begin(), items_.end(), [item](const Slot& s) { return Target(s) == item; });
    }
    size_t Count() const {
        Prune();
        return items_.size();
    }
    T* operator[](size_t i) const {
        Prune();
        return Target(items_[i]);
    }
    // Live entries in the order added. Do not add or remove while walking these; walk a Snapshot.
    auto begin() const {
        Prune();
        return items_.begin();
    }
    auto end() const { return items_.end(); }
    // A copy, for walks that remove entries on the way.
    std::vector<T*> Snapshot() const {
        Prune();
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Slot& s : items_) out.push_back(Target(s));
        return out;
    }

    CallbackList<T*> onItemAdded;
    CallbackList<T*> onItemRemoved;
    CallbackList<> onChangeCollection;

    template <class V>
    void Fields(V&) {}

protected:
    static T* Target(const Slot& s) {
        if constexpr (std::is_pointer_v<Slot>)
            return s;
        else
            return s.Get();
    }
    void Prune() const {
        if constexpr (!std::is_pointer_v<Slot>) std::erase_if(items_, [](const Slot& s) { return !s; });
    }
    mutable std::vector<Slot> items_;
};

// Declares a typed shared collection asset: ENGINE_SHARED_COLLECTION(GameObjectCollection, GameObject);
#define ENGINE_SHARED_COLLECTION(Name, Type)               \
    class Name : public ::Engine::SharedCollection<Type> { \
        ENGINE_SERIALIZABLE(Name)                          \
    }

// The collection of scene objects (the run's live actors, the drops on the field).
ENGINE_SHARED_COLLECTION(GameObjectCollection, GameObject);

}  // namespace Engine
