#pragma once
// Entries that fall due at a time (timed destroys, delayed despawns), taken earliest first and, for
// equal times, in the order they were added.
//
// Most entries are added in due order (the same delay asked for again and again, a later time each
// frame): those go to the end of a list and are taken from its front, so adding and taking cost the
// same among ten thousand as among ten. Only an entry due before the last one added goes to a heap,
// and taking compares the fronts of the two.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class DueQueue {
public:
    void Push(double due, T value) {
        Item item{due, ++seq_, std::move(value)};
        if (head_ == run_.size() || due >= run_.back().due) {
            run_.push_back(std::move(item));
        } else {
            heap_.push_back(std::move(item));
            std::push_heap(heap_.begin(), heap_.end(), Later);
        }
    }

    // Takes the earliest entry due at or before now into out; false when none is due.
    bool PopDue(double now, T& out) {
        bool fromRun = head_ < run_.size() && run_[head_].due <= now;
        bool fromHeap = !heap_.empty() && heap_.front().due <= now;
        if (fromRun && fromHeap) fromRun = Later(heap_.front(), run_[head_]);
        if (fromRun) {
            out = std::move(run_[head_].value);
            ++head_;
            if (head_ == run_.size()) {
                run_.clear();
                head_ = 0;
            } else if (head_ >= 32 && head_ * 2 >= run_.size()) {
                // What is left is no longer than what was taken: moving it costs O(1) a take.
                run_.erase(run_.begin(), run_.begin() + std::ptrdiff_t(head_));
                head_ = 0;
            }
            return true;
        }
        if (fromHeap) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            out = std::move(heap_.back().value);
            heap_.pop_back();
            return true;
        }
        return false;
    }

    size_t size() const { return run_.size() - head_ + heap_.size(); }
    bool empty() const { return size() == 0; }
    void Clear() {
        run_.clear();
        heap_.clear();
        head_ = 0;
    }

private:
    struct Item {
        double due;
        uint64_t seq;
        T value;
    };
    // The heap keeps the largest first: the one that is not later than any other.
    static bool Later(const Item& a, const Item& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

    std::vector<Item> run_;  // in due order from head_ on
    size_t head_ = 0;
    std::vector<Item> heap_;
    uint64_t seq_ = 0;
};

}  // namespace Engine
