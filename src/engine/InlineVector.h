#pragma once
// A vector whose first few elements live inside it. Most objects have one or two components, and
// most components run one routine or none: kept inline, these lists cost no allocation when an
// object is made and no extra cache miss when it is torn down. Past the inline capacity it grows on
// the heap like std::vector. Neither copyable nor movable: it lives inside objects that are not.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

template <class T, size_t N>
class InlineVector {
    static_assert(N > 0);

public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    ~InlineVector() {
        clear();
        if (!IsInline()) std::allocator<T>().deallocate(data_, capacity_);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }

    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // Built before the elements move: args may refer to one of them.
            T value(std::forward<Args>(args)...);
            Grow();
            return *new (data_ + size_++) T(std::move(value));
        }
        return *new (data_ + size_++) T(std::forward<Args>(args)...);
    }
    void pop_back() { data_[--size_].~T(); }

    // Takes out the element at it, keeping the order of the rest.
    T* erase(T* it) {
        for (T* p = it; p + 1 < end(); ++p) *p = std::move(p[1]);
        pop_back();
        return it;
    }
    // Destroys the elements first to last, as std::vector does.
    void clear() {
        for (size_t i = 0; i < size_; ++i) data_[i].~T();
        size_ = 0;
    }

private:
    bool IsInline() const { return data_ == Inline(); }
    T* Inline() { return reinterpret_cast<T*>(inline_); }
    const T* Inline() const { return reinterpret_cast<const T*>(inline_); }

    void Grow() {
        const uint32_t capacity = capacity_ * 2;
        T* grown = std::allocator<T>().allocate(capacity);
        for (size_t i = 0; i < size_; ++i) {
            new (grown + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        if (!IsInline()) std::allocator<T>().deallocate(data_, capacity_);
        data_ = grown;
        capacity_ = capacity;
    }

    T* data_ = Inline();
    uint32_t size_ = 0;
    uint32_t capacity_ = N;
    alignas(T) std::byte inline_[N * sizeof(T)];
};

}  // namespace Engine
