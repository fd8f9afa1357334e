#pragma once
// The typed event manager. Trigger<T>(record) calls every current listener of T synchronously,
// inside the call. Listeners may add or remove listeners and trigger further events while being
// called (a death inside a damage call can end the day): a listener removed during a delivery is not
// called afterwards, one added during a delivery is first called by the next trigger.
//
// Components listen by implementing EventListener<T>::OnBusEvent and adding themselves when enabled,
// removing themselves when disabled. Adding the same listener twice keeps one subscription.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace Engine {

template <class T>
class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void OnBusEvent(const T& record) = 0;
};

class EventBus {
public:
    using ListenerId = uint64_t;

    template <class T>
    static void AddListener(EventListener<T>* listener) {
        auto& c = Channel<T>();
        for (auto& e : c.entries)
            if (e.object == listener && e.alive) return;
        c.entries.push_back({listener, {}, 0, true});
    }
    template <class T>
    static void RemoveListener(EventListener<T>* listener) {
        auto& c = Channel<T>();
        for (auto& e : c.entries)
            if (e.object == listener) e.alive = false;
        c.Compact();
    }
    // A function listener; the id removes it.
    template <class T>
    static ListenerId AddListener(std::function<void(const T&)> fn) {
        auto& c = Channel<T>();
        ListenerId id = ++NextId();
        c.entries.push_back({nullptr, std::move(fn), id, true});
        return id;
    }
    template <class T>
    static void RemoveListener(ListenerId id) {
        auto& c = Channel<T>();
        for (auto& e : c.entries)
            if (e.id == id) e.alive = false;
        c.Compact();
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
        c.Compact();
    }

    template <class T>
    static size_t ListenerCount() {
        size_t n = 0;
        for (auto& e : Channel<T>().entries) n += e.alive;
        return n;
    }

private:
    template <class T>
    struct ChannelData {
        struct Entry {
            EventListener<T>* object;
            std::function<void(const T&)> fn;
            ListenerId id;
            bool alive;
        };
        std::deque<Entry> entries;
        int depth = 0;
        void Compact() {
            if (depth == 0) std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        }
    };
    template <class T>
    static ChannelData<T>& Channel() {
        static ChannelData<T> channel;
        return channel;
    }
    static ListenerId& NextId() {
        static ListenerId id = 0;
        return id;
    }
};

}  // namespace Engine
