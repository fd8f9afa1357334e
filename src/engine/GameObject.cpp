#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go before components so that nothing below refers to a component that is gone.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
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

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    Runtime::ComponentAttached(c);
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (layerChanged) layerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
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
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return int(i);
        return -1;
    }
    return scene_ ? scene_->IndexOfRoot(this) : -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    if (index < 0 || size_t(index) >= list.size())
        list.push_back(std::move(self));
    else
        list.insert(list.begin() + index, std::move(self));
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        // From the back: the child moved most often is the newest one (pools hand out their last).
        auto rit = std::find_if(list.rbegin(), list.rend(), [this](auto& p) { return p.get() == this; });
        auto it = rit == list.rend() ? list.end() : std::prev(rit.base());
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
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

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ && newParent) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        assert(false && "an object cannot become a child of itself or of its own children");
        return;
    }
    Vector2 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vector2 worldScale = transform_.lossyScale();

    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    // Physics watchers below this object now count under the new parents.
    int watched = transform_.watchedBelow();
    if (watched) transform_.AddWatchCountToParents(-watched);
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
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
        transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
    }
    transform_.Changed();
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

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

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& child : children_) child->MarkDestroying();
}

}  // namespace Engine
