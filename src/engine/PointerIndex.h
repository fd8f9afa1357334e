#pragma once
// Maps for lists that must find an entry without walking them: from a 64-bit key (an instance id)
// or an object's address to a small value. Open addressing in one array: adding and removing cost
// no allocation once it has grown, and a look-up touches one or two cells.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Key 0 is the map's mark for an empty cell (never an instance id or an address). Linear probing at
// most half full; an erase shifts the rest of its run back instead of leaving a mark, so however
// many keys come and go, a look-up for an absent key stops at the first empty cell of a short run.
template <class Value>
class FlatMap {
public:
    // The value stored for key, or nullptr.
    Value* Find(uint64_t key) {
        if (cells_.empty() || key == Empty) return nullptr;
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
        if ((size_ + 1) * 2 > cells_.size()) Grow();
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (c.key == Empty) {
                c.key = key;
                c.value = value;
                ++size_;
                return c.value;
            }
        }
    }
    // Erases the key whose value Find gave. Other values found before may move.
    void EraseFound(Value* value) {
        Cell* c = reinterpret_cast<Cell*>(reinterpret_cast<char*>(value) - offsetof(Cell, value));
        size_t hole = size_t(c - cells_.data());
        // Later cells of the run move into the hole unless their home lies after it (cyclically).
        for (size_t i = (hole + 1) & mask_; cells_[i].key != Empty; i = (i + 1) & mask_) {
            const size_t home = Home(cells_[i].key);
            const bool homeAfterHole = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (homeAfterHole) continue;
            cells_[hole] = cells_[i];
            hole = i;
        }
        cells_[hole].key = Empty;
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
        size_ = 0;
    }
    size_t size() const { return size_; }

    // Calls f(key, value) for every entry, in no particular order; f must not change this map.
    template <class F>
    void ForEach(F&& f) const {
        for (const Cell& c : cells_)
            if (c.key != Empty) f(c.key, c.value);
    }

private:
    static constexpr uint64_t Empty = 0;
    struct Cell {
        uint64_t key = Empty;
        Value value{};
    };
    // Fibonacci hashing: the product's top bits, which every bit of the key reaches (addresses
    // that differ only far above their alignment still spread over the whole table).
    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    void Grow() {
        std::vector<Cell> old;
        old.swap(cells_);
        const size_t capacity = old.empty() ? 16 : old.size() * 2;
        cells_.assign(capacity, Cell{});
        mask_ = capacity - 1;
        shift_ = 64 - unsigned(std::countr_zero(capacity));
        size_ = 0;
        for (const Cell& c : old)
            if (c.key != Empty) Insert(c.key, c.value);
    }

    std::vector<Cell> cells_;
    size_t mask_ = 0;
    unsigned shift_ = 64;  // 64 - log2 of the capacity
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
