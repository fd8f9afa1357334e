#pragma once
// A list of callbacks wired at set-up (in data or by a builder) that the code invokes, with or
// without arguments. Listeners added or removed while the list is being invoked take effect for the
// next invocation; removal during invocation also stops a listener not yet reached.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;
    using Id = uint32_t;

    Id AddListener(Fn fn) {
        Id id = ++nextId_;
        entries_.push_back({id, true, std::move(fn)});
        ++live_;
        return id;
    }
    // Ids ascend along the list, so a removal finds its entry by halving, and leaves a hole that is
    // closed once holes are half the list.
    void RemoveListener(Id id) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, Id key) { return e.id < key; });
        if (it == entries_.end() || it->id != id || !it->alive) return;
        it->alive = false;
        --live_;
        MaybeCompact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.alive = false;
        live_ = 0;
        MaybeCompact();
    }
    size_t Count() const { return live_; }
    void Invoke(Args... args) {
        ++depth_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].alive) continue;
            entries_[i].fn(args...);  // a deque: adding during the call moves nothing
        }
        --depth_;
        MaybeCompact();
    }

private:
    struct Entry {
        Id id;
        bool alive;
        Fn fn;
    };
    void MaybeCompact() {
        size_t dead = entries_.size() - live_;
        if (depth_ == 0 && dead > 0 && (dead * 2 > entries_.size() || live_ == 0))
            std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }
    std::deque<Entry> entries_;
    Id nextId_ = 0;
    size_t live_ = 0;
    int depth_ = 0;
};

}  // namespace Engine
