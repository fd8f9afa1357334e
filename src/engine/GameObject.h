#pragma once
// A game object: a named node of a scene with a transform, components and ordered children.
//
// A scene owns its root objects and an object owns its components and children, all by unique_ptr.
// Destroy is deferred to the end of the frame; from the call on, the object and its children get no
// callbacks but OnDisable and OnDestroy, and every Ref to them tests empty after the frame.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ChildList.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;
class IPoolable;

class GameObject : public EngineObject {
public:
    // A new active object at the root of the active scene, or under parent (keeping its local
    // placement at the origin of the parent).
    static GameObject* Create(std::string name = "New Game Object", GameObject* parent = nullptr);
    // Queue destruction of the object and its children at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroy after delay seconds of scaled time.
    static void Destroy(GameObject* object, float delay);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    // The physics layer (0 to 31). Changing it refilters the object's colliders.
    void SetLayer(int layer);
    // Told after any object's layer changed; the physics sets it when it first makes a collider.
    static inline void (*layerChanged)(GameObject& object) = nullptr;
    // Told as a pooled instance is deleted, so its pool forgets it; the pools set it.
    static inline void (*pooledDeleted)(GameObject& object) = nullptr;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying_; }
    // Counts changes of any object's place, activation or components (and of components being
    // enabled): what lays itself out from the hierarchy needs doing again only when this moved.
    static uint64_t HierarchyVersion() { return hierarchyVersion_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return children_[index]; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Move under newParent (nullptr: the root of this object's scene). With worldPositionStays the
    // world placement is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // A child by name, or by a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its children depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_) o->GetComponents(out);
    }
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const { return components_[index].get(); }

    // Contact callbacks (Component::ContactCallback bits) that no component of this object handles,
    // as far as the physics has learnt: it skips the object for those. Adding a component forgets
    // them; the physics notes them after calling every component of the object.
    uint8_t unhandledContacts() const { return unhandledContacts_; }
    void NoteUnhandledContacts(uint8_t callbacks) { unhandledContacts_ = callbacks; }
    // Counts components added to any object: what the physics learnt of receivers holds while
    // this stays the same.
    static uint64_t ComponentsAdded() { return componentsAdded_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Component;
    friend class ChildList;
    friend class Pool;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroying();
    void SomethingAddedBelow() {
        for (GameObject* o = this; o; o = o->parent_) o->noPoolablesBelow_ = false;
    }
    std::unique_ptr<GameObject> DetachFromParent();

    // What marking, finding and tearing down an object reads comes first, on the object's first
    // cache line: an object picked at random among thousands is reached with one miss, not four.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    uint8_t unhandledContacts_ = 0;
    // The pools': the instance's place in the pool that made it (none: not pooled), and this
    // object's components that take pool notices, found once and again after its components change.
    // Below that, noPoolablesBelow_ marks a subtree found to hold none; anything added below an
    // object clears the mark on it and its parents.
    bool poolablesKnown_ = false;
    bool noPoolablesBelow_ = false;
    uint32_t listIndex_ = 0;  // position in the parent's or the scene's list (a hint)
    uint32_t poolSlot_ = UINT32_MAX;
    InlineVector<std::unique_ptr<Component>, 3> components_;
    GameObject* parent_ = nullptr;
    ChildList children_;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    std::vector<IPoolable*> poolables_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    static inline uint64_t hierarchyVersion_ = 0;
    static inline uint64_t componentsAdded_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Engine
