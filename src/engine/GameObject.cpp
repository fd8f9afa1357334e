/*
 * Builds and changes the object tree: a parent's child list or a scene owns each placed object,
 * while parent, scene and active state are kept on the object itself. Child lists leave empty
 * slots on removal and close them later, so each object carries its last known index as a hint.
 * Changes of activity run down the tree through the runtime, components before children.
 * Destruction is only requested here, by queueing with the runtime. Operations that alter the tree
 * also raise a shared version counter.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

ChildList::~ChildList() {
    clear();
}

void ChildList::push_back(std::unique_ptr<GameObject> object) {
    // A list that is added to and taken from but never read (scene roots coming and going) closes
    // its holes once they are half of it, so it does not grow without end.
    if (holes_ >= 32 && holes_ * 2 >= items_.size()) CompactNow();
    object->listIndex_ = uint32_t(items_.size());
    items_.push_back(std::move(object));
}

// Holes are closed first, so the index counts real objects only. An index at or past the end
// appends; otherwise all objects from the index on have moved and need their stored positions
// renewed.
void ChildList::insert(size_t index, std::unique_ptr<GameObject> object) {
    Compact();
    if (index >= items_.size()) return push_back(std::move(object));
    items_.insert(items_.begin() + long(index), std::move(object));
    for (size_t i = index; i < items_.size(); ++i) items_[i]->listIndex_ = uint32_t(i);
}

// Tries the stored index first and trusts it only if that slot really holds the object, since the
// hint may belong to another list. The fallback searches from the back. Returns the list's size
// when the object is not here.
size_t ChildList::Find(const GameObject* object) const {
    size_t hint = object->listIndex_;
    if (hint < items_.size() && items_[hint].get() == object) return hint;
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].get() == object) return i;
    return items_.size();
}

// Hands ownership to the caller, or returns null if the object is not in the list. A removal from
// the middle leaves a null slot, so no other index changes.
std::unique_ptr<GameObject> ChildList::remove(GameObject* object) {
    size_t at = Find(object);
    if (at == items_.size()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(items_[at]);
    if (at + 1 == items_.size()) {
        items_.pop_back();
        // Holes now at the end go too, so the last slot is filled again. Removing C from [A, hole,
        // C] leaves [A] and no holes.
        while (holes_ && !items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
    } else {
        ++holes_;
    }
    return owned;
}

int ChildList::indexOf(const GameObject* object) const {
    Compact();
    size_t at = Find(object);
    return at == items_.size() ? -1 : int(at);
}

void ChildList::clear() {
    // Out of the list before it goes: a destructor that looks at its siblings finds no hole.
    while (!items_.empty()) {
        std::unique_ptr<GameObject> last = std::move(items_.back());
        items_.pop_back();
    }
    holes_ = 0;
}

// Keeps the order while closing holes: [A, hole, B] becomes [A, B], and B's stored index goes from
// 2 to 1. It is const because lookups such as indexOf need it too.
void ChildList::CompactNow() const {
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r]) continue;
        if (w != r) items_[w] = std::move(items_[r]);
        items_[w]->listIndex_ = uint32_t(w);
        ++w;
    }
    items_.resize(w);
    holes_ = 0;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Runs first, while the object still has its children and components.
    if (poolSlot_ != UINT32_MAX && pooledDeleted) pooledDeleted(*this);
    // Children go before components so that nothing below refers to a component that is gone.
    children_.clear();
    components_.clear();
}

// The returned pointer does not own the object; the parent or the scene does. Without a parent
// there must be an active scene to take the new root.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    ++hierarchyVersion_;
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // Copied directly: there are no components yet that would need an activation call.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->SomethingAddedBelow();
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->scene_ = scene;
        scene->AddRoot(std::move(owned));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (object) Runtime::QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) Runtime::QueueDestroy(*component);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) Runtime::QueueDestroy(*object, delay);
}

// Takes ownership. The owner is set and the component is in the list before the runtime hears of
// it, so whatever that call triggers finds it in place.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    ++hierarchyVersion_;
    unhandledContacts_ = 0;  // the new component may handle any of them
    poolablesKnown_ = false;
    if (parent_) parent_->SomethingAddedBelow();
    ++componentsAdded_;
    components_.push_back(std::move(component));
    Runtime::ComponentAttached(c);
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // Called after the new layer is stored, and only for a real change.
    if (layerChanged) layerChanged(*this);
}

// Under an inactive parent only the object's own flag changes and no component is called; the flag
// takes effect once the parent becomes active. Objects marked for destruction ignore the call.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    ++hierarchyVersion_;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, because the children depend on nothing else from above. A
    // child switched off by its own flag therefore keeps its whole subtree off.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Components of this object first, then children: a parent is enabled before its children
    // and disabled before them too. Indexes, since callbacks may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (now)
            Runtime::Activate(*components_[i]);
        else
            Runtime::Deactivate(*components_[i]);
        if (activeInHierarchy_ != now) return;  // a callback flipped us again; that call finished the job
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

int GameObject::GetSiblingIndex() const {
    if (parent_) return parent_->children_.indexOf(this);
    return scene_ ? scene_->IndexOfRoot(this) : -1;
}

// The index counts the list without this object: moving A to 1 in [A, B, C] gives [B, A, C]. A
// negative index means the end.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    ChildList& list = parent_ ? parent_->children_ : scene_->roots_;
    std::unique_ptr<GameObject> self = list.remove(this);
    if (!self) return;
    ++hierarchyVersion_;
    if (index < 0)
        list.push_back(std::move(self));
    else
        list.insert(size_t(index), std::move(self));
}

// Leaves scene_ as it was, even for a root, so the caller must place the object again and update
// the scene if it differs.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->children_.remove(this);
        parent_ = nullptr;
    } else if (scene_) {
        self = scene_->RemoveRoot(this);
    }
    return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// True at any depth, but an object is not a child of itself, and a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A null parent is let through even for an object that is already a root; it is then taken out
    // and added to its scene's roots again.
    if (newParent == parent_ && newParent) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        assert(false && "an object cannot become a child of itself or of its own children");
        return;
    }
    // The world placement is walked for only when it is to be kept.
    Vector2 worldPos, worldScale;
    float worldRot = 0;
    if (worldPositionStays) {
        worldPos = transform_.position();
        worldRot = transform_.rotation();
        worldScale = transform_.lossyScale();
    }

    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    // Physics watchers below this object now count under the new parents.
    int watched = transform_.watchedBelow();
    // Has to happen before detaching, while the parent chain still leads through the old parents.
    if (watched) transform_.AddWatchCountToParents(-watched);
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    ++hierarchyVersion_;
    if (newParent) {
        parent_ = newParent;
        newParent->SomethingAddedBelow();
        newParent->children_.push_back(std::move(self));
    } else {
        targetScene->AddRoot(std::move(self));
    }
    if (watched) transform_.AddWatchCountToParents(watched);
    if (targetScene != scene_) SetSceneRecursive(targetScene);

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vector2 ps = parent_ ? parent_->transform_.lossyScale() : Vector2::one();
        // Local scale is world scale over the parent's: 3 under a parent of 2 becomes 1.5. A
        // parent scale of 0 gives 0 instead of a division by zero.
        transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
    }
    transform_.Changed();
    // Comes last because it may call components, which then see the new parent, scene and
    // placement.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Walks names separated by "/", taking the first match at each level without going back: if two
// children are called "a" and only the second has "b", "a/b" gives null. An empty path returns
// this object, and inactive children are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// Only sets flags, on the whole subtree and its components; nothing is detached or deleted here.
// From then on SetActive has no effect on these objects.
void GameObject::MarkDestroying() {
    ++hierarchyVersion_;
    destroying_ = true;
    poolablesKnown_ = false;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& child : children_) child->MarkDestroying();
}

}  // namespace Engine
