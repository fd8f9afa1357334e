#pragma once
// A map from an object's address to a position, for lists that must find an entry without walking
// them. Open addressing in one array: adding and removing cost no allocation once it has grown.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class PointerIndex {
public:
    // The position stored for key, or nullptr.
    uint32_t* Find(const void* key) {
        if (cells_.empty() || !key) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (c.key == key) return &c.value;
            if (!c.key) return nullptr;
        }
    }
    const uint32_t* Find(const void* key) const { return const_cast<PointerIndex*>(this)->Find(key); }

    // Sets the position of key, adding it when absent.
    void Set(const void* key, uint32_t value) {
        if (uint32_t* v = Find(key)) {
            *v = value;
            return;
        }
        Insert(key, value);
    }
    // Adds a key known to be absent.
    void Insert(const void* key, uint32_t value) {
        if ((used_ + 1) * 4 > cells_.size() * 3) Grow();
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (!c.key || c.key == Removed()) {
                if (!c.key) ++used_;
                c = {key, value};
                ++size_;
                return;
            }
        }
    }

    // Erases the key whose position Find gave.
    void EraseFound(uint32_t* value) {
        Cell* c = reinterpret_cast<Cell*>(reinterpret_cast<char*>(value) - offsetof(Cell, value));
        c->key = Removed();
        --size_;
    }

    bool Erase(const void* key) {
        if (cells_.empty() || !key) return false;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (c.key == key) {
                c.key = Removed();
                --size_;
                return true;
            }
            if (!c.key) return false;
        }
    }

    void Clear() {
        for (Cell& c : cells_) c = {};
        used_ = size_ = 0;
    }
    size_t size() const { return size_; }

private:
    struct Cell {
        const void* key = nullptr;  // nullptr: never used; Removed(): free again
        uint32_t value = 0;
    };
    static const void* Removed() { return reinterpret_cast<const void*>(uintptr_t(1)); }
    size_t Home(const void* key) const {
        uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 32) & mask_;
    }
    void Grow() {
        std::vector<Cell> old;
        old.swap(cells_);
        size_t capacity = 16;
        while (capacity * 3 < (size_ + 1) * 8) capacity *= 2;  // at most 3/8 full after growing
        cells_.assign(capacity, Cell{});
        mask_ = capacity - 1;
        used_ = size_ = 0;
        for (const Cell& c : old)
            if (c.key && c.key != Removed()) Insert(c.key, c.value);
    }

    std::vector<Cell> cells_;
    size_t mask_ = 0;
    size_t used_ = 0;  // cells ever used since the last growth, removed ones included
    size_t size_ = 0;
};

}  // namespace Engine
