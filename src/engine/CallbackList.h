#pragma once
// A list of callbacks wired at set-up (in data or by a builder) that the code invokes, with or
// without arguments. Listeners added or removed while the list is being invoked take effect for the
// next invocation; removal during invocation also stops a listener not yet reached.

#include <cstdint>
#include <functional>
#include <utility>
#include <deque>

namespace Engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;
    using Id = uint32_t;

    Id AddListener(Fn fn) {
        Id id = ++nextId_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.id = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.id = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].id == 0) continue;
            entries_[i].fn(args...);  // a deque: adding during the call moves nothing
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

private:
    struct Entry {
        Id id;
        Fn fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }
    std::deque<Entry> entries_;
    Id nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
