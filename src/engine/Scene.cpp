#include "engine/Scene.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace Engine {

CallbackList<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
CallbackList<const std::string&> SceneManager::sceneUnloaded;

namespace {

struct PendingOp {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int framesWaited = 0;
};

std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

// Loaded scenes in load order; the persistent scene is kept apart.
std::vector<std::unique_ptr<Scene>> scenes;
std::unique_ptr<Scene> persistent;
std::unique_ptr<Scene> boot;  // holds objects created before any scene was loaded
Scene* active = nullptr;
std::vector<PendingOp> pending;

// How many frames a load takes before its scene is built: enough for progress to be seen.
constexpr int LoadFrames = 2;

void UnloadNow(Scene* scene) {
    std::string name = scene->name();
    // Roots are destroyed last to first; each teardown delivers OnDisable and OnDestroy.
    while (scene->rootCount() > 0) Runtime::DestroyTree(*scene->GetRoot(scene->rootCount() - 1));
    if (active == scene) active = nullptr;
    if (boot.get() == scene) {
        boot.reset();
    } else {
        std::erase_if(scenes, [scene](auto& s) { return s.get() == scene; });
    }
    if (!active && !scenes.empty()) active = scenes.front().get();
    Trace::Event("scene_unloaded", {{"scene", name}});
    SceneManager::sceneUnloaded.Invoke(name);
}

Scene* BuildNow(const std::string& name, LoadSceneMode mode) {
    auto it = Builders().find(name);
    if (it == Builders().end()) return nullptr;
    if (mode == LoadSceneMode::Single) {
        while (!scenes.empty()) UnloadNow(scenes.back().get());
        if (boot) UnloadNow(boot.get());
    }
    scenes.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes.back().get();
    Scene* previous = active;
    active = scene;  // objects the builder creates land in the new scene
    it->second(*scene);
    scene->MarkLoaded();
    if (mode == LoadSceneMode::Additive && previous) active = previous;
    Trace::Event("scene_loaded", {{"scene", name}, {"additive", mode == LoadSceneMode::Additive}});
    SceneManager::sceneLoaded.Invoke(*scene, mode);
    return scene;
}

}  // namespace

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    if (index < 0 || size_t(index) >= roots_.size())
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
    // From the back: the root moved most often is the newest one (pooled objects spawned last).
    auto rit = std::find_if(roots_.rbegin(), roots_.rend(), [object](auto& p) { return p.get() == object; });
    if (rit == roots_.rend()) return nullptr;
    auto it = std::prev(rit.base());
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

int Scene::IndexOfRoot(const GameObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return int(i);
    return -1;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (isDone)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    progress = 1;
    isDone = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks) fn(*this);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("scene '", name, "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({PendingOp::Kind::Load, name, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pending.push_back({PendingOp::Kind::Unload, name, LoadSceneMode::Additive, op});
    return op;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& name, LoadSceneMode mode) {
    Scene* scene = BuildNow(name, mode);
    if (!scene) Log::Error("scene '", name, "' is not registered");
    return scene;
}

bool SceneManager::HasPending() { return !pending.empty(); }

void SceneManager::ProcessPending() {
    // Operations run one after the other in request order; a held activation blocks those behind it.
    while (!pending.empty()) {
        PendingOp& p = pending.front();
        if (p.kind == PendingOp::Kind::Unload) {
            PendingOp done = std::move(p);
            pending.erase(pending.begin());
            if (Scene* s = GetSceneByName(done.name)) UnloadNow(s);
            done.op->Complete();
            continue;
        }
        if (p.framesWaited < LoadFrames) {
            ++p.framesWaited;
            p.op->progress = 0.9f * float(p.framesWaited) / float(LoadFrames);
            return;
        }
        if (!p.op->allowSceneActivation) {
            p.op->progress = 0.9f;
            return;
        }
        PendingOp done = std::move(p);
        pending.erase(pending.begin());
        BuildNow(done.name, done.mode);
        done.op->Complete();
    }
}

Scene* SceneManager::GetActiveScene() {
    if (active) return active;
    if (!scenes.empty()) return active = scenes.front().get();
    if (!boot) boot = std::make_unique<Scene>("Boot");
    boot->MarkLoaded();
    return boot.get();
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene) active = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : scenes)
        if (s->name() == name) return s.get();
    if (boot && boot->name() == name) return boot.get();
    return nullptr;
}

size_t SceneManager::sceneCount() { return scenes.size(); }
Scene* SceneManager::GetSceneAt(size_t index) { return index < scenes.size() ? scenes[index].get() : nullptr; }

Scene* SceneManager::PersistentScene() {
    if (!persistent) {
        persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent->MarkLoaded();
    }
    return persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();  // the whole root goes
    Scene* target = PersistentScene();
    if (object->scene() == target) return;
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    if (owned) target->AddRoot(std::move(owned));
}

std::vector<Scene*> SceneManager::LoadedScenesForSearch() {
    std::vector<Scene*> out;
    if (boot) out.push_back(boot.get());
    for (auto& s : scenes) out.push_back(s.get());
    if (persistent) out.push_back(persistent.get());
    return out;
}

std::vector<GameObject*> SceneManager::AllRootObjects() {
    std::vector<GameObject*> out;
    for (Scene* s : LoadedScenesForSearch())
        for (auto& r : s->roots_) out.push_back(r.get());
    return out;
}

void SceneManager::Reset() {
    pending.clear();
    while (!scenes.empty()) UnloadNow(scenes.back().get());
    if (boot) UnloadNow(boot.get());
    if (persistent) {
        while (persistent->rootCount() > 0) Runtime::DestroyTree(*persistent->GetRoot(persistent->rootCount() - 1));
        persistent.reset();
    }
    active = nullptr;
}

}  // namespace Engine
