#pragma once
// The typed event manager. Trigger<T>(record) calls every current listener of T synchronously,
// inside the call. Listeners may add or remove listeners and trigger further events while being
// called (a death inside a damage call can end the day): a listener removed during a delivery is not
// called afterwards, one added during a delivery is first called by the next trigger.
//
// Components listen by implementing EventListener<T>::OnBusEvent and adding themselves when enabled,
// removing themselves when disabled. Adding the same listener twice keeps one subscription; a
// listener that is destroyed while added removes itself.
//
// Adding and removing cost the same however many listen: a listener object remembers its own
// subscription, a removal leaves a hole, and holes are closed once they are half the list.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

class EventBus;

template <class T>
class EventListener {
public:
    EventListener() = default;
    EventListener(const EventListener&) {}  // a copy is not subscribed
    EventListener& operator=(const EventListener&) { return *this; }
    virtual ~EventListener();
    virtual void OnBusEvent(const T& record) = 0;

private:
    friend class EventBus;
    uint64_t busSubscription_ = 0;
    uint32_t busIndex_ = 0;  // where the subscription is in the channel's list (a hint)
};

class EventBus {
public:
    using ListenerId = uint64_t;

    template <class T>
    static void AddListener(EventListener<T>* listener) {
        if (!listener || listener->busSubscription_) return;
        auto& c = Channel<T>();
        listener->busIndex_ = uint32_t(c.entries.size());
        listener->busSubscription_ = c.Add(listener, {});
    }
    template <class T>
    static void RemoveListener(EventListener<T>* listener) {
        if (!listener || !listener->busSubscription_) return;
        auto& c = Channel<T>();
        ListenerId id = std::exchange(listener->busSubscription_, 0);
        size_t hint = listener->busIndex_;
        if (hint < c.entries.size() && c.entries[hint].id == id)
            c.RemoveAt(hint);
        else
            c.Remove(id);
    }
    // A function listener; the id removes it.
    template <class T>
    static ListenerId AddListener(std::function<void(const T&)> fn) {
        return Channel<T>().Add(nullptr, std::move(fn));
    }
    template <class T>
    static void RemoveListener(ListenerId id) {
        Channel<T>().Remove(id);
    }

    template <class T>
    static void Trigger(const T& record) {
        auto& c = Channel<T>();
        ++c.depth;
        size_t n = c.entries.size();
        for (size_t i = 0; i < n; ++i) {
            auto& e = c.entries[i];  // a deque: entries added meanwhile move nothing
            if (!e.alive) continue;
            if (e.object)
                e.object->OnBusEvent(record);
            else
                e.fn(record);
        }
        --c.depth;
        c.MaybeCompact();
    }

    template <class T>
    static size_t ListenerCount() {
        return Channel<T>().live;
    }

private:
    template <class T>
    struct ChannelData {
        struct Entry {
            EventListener<T>* object;
            std::function<void(const T&)> fn;
            ListenerId id;  // ascending along the list
            bool alive;
        };
        std::deque<Entry> entries;
        size_t live = 0;
        int depth = 0;

        ListenerId Add(EventListener<T>* object, std::function<void(const T&)> fn) {
            ListenerId id = ++NextId();
            entries.push_back({object, std::move(fn), id, true});
            ++live;
            return id;
        }
        void Remove(ListenerId id) {
            auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                       [](const Entry& e, ListenerId key) { return e.id < key; });
            if (it != entries.end() && it->id == id) RemoveAt(size_t(it - entries.begin()));
        }
        void RemoveAt(size_t index) {
            Entry& e = entries[index];
            if (!e.alive) return;
            e.alive = false;
            e.object = nullptr;
            --live;
            MaybeCompact();
        }
        void MaybeCompact() {
            size_t dead = entries.size() - live;
            if (depth != 0 || dead == 0 || (dead * 2 <= entries.size() && live != 0)) return;
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].object) entries[i].object->busIndex_ = uint32_t(i);
        }
    };
    template <class T>
    static ChannelData<T>& Channel() {
        // Never destroyed: listeners with static storage may leave it at exit.
        static ChannelData<T>& channel = *new ChannelData<T>();
        return channel;
    }
    static ListenerId& NextId() {
        static ListenerId id = 0;
        return id;
    }
};

template <class T>
EventListener<T>::~EventListener() {
    EventBus::RemoveListener<T>(this);
}

}  // namespace Engine
