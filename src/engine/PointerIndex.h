#pragma once
// Maps for lists that must find an entry without walking them: from a 64-bit key (an instance id)
// or an object's address to a small value. Open addressing in one array: adding and removing cost
// no allocation once it has grown, and a look-up touches one or two cells.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Keys 0 and 1 are the map's own marks (never an instance id or an address).
template <class Value>
class FlatMap {
public:
    // The value stored for key, or nullptr.
    Value* Find(uint64_t key) {
        if (cells_.empty() || key < 2) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (c.key == key) return &c.value;
            if (c.key == Empty) return nullptr;
        }
    }
    const Value* Find(uint64_t key) const { return const_cast<FlatMap*>(this)->Find(key); }
    bool Contains(uint64_t key) const { return Find(key) != nullptr; }

    // The value of key, added (default) when absent.
    Value& operator[](uint64_t key) {
        if (Value* v = Find(key)) return *v;
        return Insert(key, Value{});
    }
    // Adds a key known to be absent.
    Value& Insert(uint64_t key, Value value) {
        if ((used_ + 1) * 4 > cells_.size() * 3) Grow();
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (c.key == Empty || c.key == Removed) {
                if (c.key == Empty) ++used_;
                c.key = key;
                c.value = value;
                ++size_;
                return c.value;
            }
        }
    }
    // Erases the key whose value Find gave.
    void EraseFound(Value* value) {
        Cell* c = reinterpret_cast<Cell*>(reinterpret_cast<char*>(value) - offsetof(Cell, value));
        c->key = Removed;
        --size_;
    }
    bool Erase(uint64_t key) {
        Value* v = Find(key);
        if (!v) return false;
        EraseFound(v);
        return true;
    }
    void Clear() {
        for (Cell& c : cells_) c.key = Empty;
        used_ = size_ = 0;
    }
    size_t size() const { return size_; }

private:
    static constexpr uint64_t Empty = 0, Removed = 1;
    struct Cell {
        uint64_t key = Empty;
        Value value{};
    };
    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_; }
    void Grow() {
        std::vector<Cell> old;
        old.swap(cells_);
        size_t capacity = 16;
        while (capacity * 3 < (size_ + 1) * 8) capacity *= 2;  // at most 3/8 full after growing
        cells_.assign(capacity, Cell{});
        mask_ = capacity - 1;
        used_ = size_ = 0;
        for (const Cell& c : old)
            if (c.key != Empty && c.key != Removed) Insert(c.key, c.value);
    }

    std::vector<Cell> cells_;
    size_t mask_ = 0;
    size_t used_ = 0;  // cells used since the last growth, removed ones included
    size_t size_ = 0;
};

// Positions by object address.
class PointerIndex {
public:
    uint32_t* Find(const void* key) { return map_.Find(Key(key)); }
    const uint32_t* Find(const void* key) const { return map_.Find(Key(key)); }
    void Set(const void* key, uint32_t value) { map_[Key(key)] = value; }
    void Insert(const void* key, uint32_t value) { map_.Insert(Key(key), value); }
    void EraseFound(uint32_t* value) { map_.EraseFound(value); }
    bool Erase(const void* key) { return map_.Erase(Key(key)); }
    void Clear() { map_.Clear(); }
    size_t size() const { return map_.size(); }

private:
    static uint64_t Key(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }
    FlatMap<uint32_t> map_;
};

}  // namespace Engine
