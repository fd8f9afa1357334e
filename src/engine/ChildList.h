#pragma once
// The owned, ordered list of an object's children or of a scene's root objects.
//
// Each object knows its own position, so taking one object out costs the same among ten thousand as
// among ten: the object leaves a hole, and the holes are closed once, at the next read of the list
// (or when an object is added and the holes are half of the list).
// Taking out the last object (a scene torn down from its end) leaves no hole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GameObject;

class ChildList {
public:
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList();

    size_t size() const {
        Compact();
        return items_.size();
    }
    bool empty() const { return size() == 0; }
    GameObject* operator[](size_t index) const {
        Compact();
        return items_[index].get();
    }
    // Walks see no holes; do not add or remove while walking.
    auto begin() const {
        Compact();
        return items_.begin();
    }
    auto end() const { return items_.end(); }

    void push_back(std::unique_ptr<GameObject> object);
    // At index (past the end: last).
    void insert(size_t index, std::unique_ptr<GameObject> object);
    // The object's ownership, or nullptr when it is not in this list.
    std::unique_ptr<GameObject> remove(GameObject* object);
    int indexOf(const GameObject* object) const;
    // Destroys every object, last first.
    void clear();

private:
    void Compact() const {
        if (holes_) CompactNow();
    }
    void CompactNow() const;
    size_t Find(const GameObject* object) const;  // size of the list when absent

    mutable std::vector<std::unique_ptr<GameObject>> items_;
    mutable size_t holes_ = 0;
};

}  // namespace Engine
