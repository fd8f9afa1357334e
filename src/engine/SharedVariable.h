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
#include "engine/PointerIndex.h"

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
//
// Adding, removing and finding an entry cost the same at any size: entries are found through an
// index, a removal leaves a hole, and holes (and entries whose object is gone) are closed at most
// once between changes, at the next read. Reading by index in a loop walks the list once.
template <class T>
class SharedCollection : public Asset {
public:
    using Slot = std::conditional_t<std::is_base_of_v<EngineObject, T>, Ref<T>, T*>;

    void Add(T* item) {
        if (!item) return;
        if (uint32_t* at = index_.Find(item)) {
            if (Target(items_[*at]) == item) return;
            // The address of an object that is gone, used again: the old entry is a hole now.
            items_[*at] = Slot();
            ++holes_;
            *at = uint32_t(items_.size());
        } else {
            index_.Insert(item, uint32_t(items_.size()));
        }
        items_.push_back(Slot(item));
        onItemAdded.Invoke(item);
        onChangeCollection.Invoke();
    }
    void Remove(T* item) {
        if (!Take(item)) return;
        onItemRemoved.Invoke(item);
        onChangeCollection.Invoke();
    }
    void Clear() {
        if (items_.empty()) return;
        items_.clear();
        index_.Clear();
        holes_ = 0;
        onChangeCollection.Invoke();
    }
    bool Contains(const T* item) const {
        const uint32_t* at = index_.Find(item);
        return at && Target(items_[*at]) == item;
    }
    // The item's place in the walk order, or -1 when it is not listed: places ascend along the walk
    // (holes keep them), so a few items found another way sort into collection order. O(1).
    int64_t OrderOf(const T* item) const {
        const uint32_t* at = index_.Find(item);
        return at && Target(items_[*at]) == item ? int64_t(*at) : -1;
    }
    // The live entries, without closing holes: a death handler that removes and then counts stays
    // O(1); the next read by index or walk closes them.
    size_t Count() const {
        ForgetGone();
        return items_.size() - holes_;
    }
    T* operator[](size_t i) const {
        Tidy();
        return Target(items_[i]);
    }
    // Live entries in the order added. Do not add or remove while walking these; walk a Snapshot.
    auto begin() const {
        Tidy();
        return items_.begin();
    }
    auto end() const { return items_.end(); }
    // A copy, for walks that remove entries on the way.
    std::vector<T*> Snapshot() const {
        Tidy();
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
    // The address an entry was added as, whether or not its object lives; nullptr for a hole.
    static T* Key(const Slot& s) {
        if constexpr (std::is_pointer_v<Slot>)
            return s;
        else
            return s.Address();
    }
    // Takes the entry out, leaving a hole; false when it is not in the list.
    bool Take(const T* item) {
        uint32_t* at = index_.Find(item);
        if (!at || Target(items_[*at]) != item) return false;
        items_[*at] = Slot();
        index_.EraseFound(at);
        ++holes_;
        // A list that is only ever changed, never read, still keeps its size.
        if (holes_ > 32 && holes_ * 2 > items_.size()) Compact();
        return true;
    }
    // Forgets entries whose object is gone (only when some object went since the last look), then
    // closes the holes.
    void Tidy() const {
        ForgetGone();
        if (holes_) Compact();
    }
    // Turns entries whose object is gone into holes. Walks the list only when some object anywhere
    // went since the last look.
    void ForgetGone() const {
        if constexpr (!std::is_pointer_v<Slot>) {
            uint64_t releases = HandleTable::ReleaseCount();
            if (releases != seenReleases_) {
                seenReleases_ = releases;
                for (size_t i = 0; i < items_.size(); ++i) {
                    T* key = Key(items_[i]);
                    if (!key || items_[i]) continue;
                    // The address may have been added again for a new object at another position.
                    if (uint32_t* at = index_.Find(key); at && *at == i) index_.EraseFound(at);
                    items_[i] = Slot();
                    ++holes_;
                }
            }
        }
    }
    void Compact() const {
        size_t w = 0;
        for (size_t r = 0; r < items_.size(); ++r) {
            T* key = Key(items_[r]);
            if (!key) continue;
            if constexpr (!std::is_pointer_v<Slot>) {
                if (!items_[r]) {  // gone since the last look
                    if (uint32_t* at = index_.Find(key); at && *at == r) index_.EraseFound(at);
                    continue;
                }
            }
            items_[w] = items_[r];
            index_.Set(key, uint32_t(w));
            ++w;
        }
        items_.resize(w);
        holes_ = 0;
    }

    mutable std::vector<Slot> items_;  // a hole is an empty slot
    mutable PointerIndex index_;       // address to position in items_
    mutable size_t holes_ = 0;
    mutable uint64_t seenReleases_ = 0;
};

// Declares a typed shared collection asset: ENGINE_SHARED_COLLECTION(GameObjectCollection, GameObject);
#define ENGINE_SHARED_COLLECTION(Name, Type)               \
    class Name : public ::Engine::SharedCollection<Type> { \
        ENGINE_SERIALIZABLE(Name)                          \
    }

// The collection of scene objects (the run's live actors, the drops on the field).
ENGINE_SHARED_COLLECTION(GameObjectCollection, GameObject);

}  // namespace Engine
