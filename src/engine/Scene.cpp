/*
 * Holds the scene registry, the loaded scenes and the queue of scene changes, all in
 * function-local statics. A request only appends to the queue; ProcessPending later takes
 * operations from the front and hands them to BuildNow or UnloadNow, which do the work, trace it
 * and notify the listeners. Objects live in the root list of some scene: a loaded one, the boot
 * scene used while nothing is loaded, or the persistent one, which ordinary loads leave alone. The
 * active scene pointer must never outlast its scene, so unloading clears it and picks another.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Registrations.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace Engine {

namespace {

struct PendingOp {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int framesWaited = 0;
};

struct Registered {
    SceneManager::Builder builder;
    std::string where;
};

std::map<std::string, Registered>& Builders() {
    static std::map<std::string, Registered> builders;
    return builders;
}

struct SceneState {
    // Loaded scenes in load order; the persistent scene is kept apart.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> boot;  // holds objects created before any scene was loaded
    // May be null even while scenes are loaded or the boot scene is in use; GetActiveScene
    // resolves that case.
    Scene* active = nullptr;
    std::vector<PendingOp> pending;
    CallbackList<Scene&, LoadSceneMode> loaded;
    CallbackList<const std::string&> unloaded;
};

// Built on first use: scenes and listeners may be registered from static initialisers of any file.
SceneState& SS() {
    static SceneState state;
    return state;
}

// How many frames a load takes before its scene is built: enough for progress to be seen.
constexpr int LoadFrames = 2;

}  // namespace

Scene::~Scene() = default;

void SceneManager::UnloadNow(Scene* scene) {
    // Copied because the scene, and the name inside it, is gone by the time the trace and the
    // listeners need it.
    std::string name = scene->name();
    // Roots are destroyed last to first; each teardown delivers OnDisable and OnDestroy.
    while (scene->rootCount() > 0) Runtime::DestroyTree(*scene->GetRoot(scene->rootCount() - 1));
    if (SS().active == scene) SS().active = nullptr;
    if (SS().boot.get() == scene) {
        SS().boot.reset();
    } else {
        std::erase_if(SS().scenes, [scene](auto& s) { return s.get() == scene; });
    }
    // The oldest loaded scene takes over. With none left the pointer stays null, and
    // GetActiveScene falls back to the boot scene.
    if (!SS().active && !SS().scenes.empty()) SS().active = SS().scenes.front().get();
    Trace::Event("scene_unloaded", {{"scene", name}});
    SS().unloaded.Invoke(name);
}

Scene* SceneManager::BuildNow(const std::string& name, LoadSceneMode mode) {
    auto it = Builders().find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    if (it == Builders().end()) return nullptr;
    if (mode == LoadSceneMode::Single) {
        while (!SS().scenes.empty()) UnloadNow(SS().scenes.back().get());
        if (SS().boot) UnloadNow(SS().boot.get());
    }
    SS().scenes.push_back(std::make_unique<Scene>(name));
    // The scene is held by unique_ptr, so this pointer stays good even if the vector grows while
    // the builder runs.
    Scene* scene = SS().scenes.back().get();
    Scene* previous = SS().active;
    SS().active = scene;  // objects the builder creates land in the new scene
    it->second.builder(*scene);
    scene->MarkLoaded();
    // An additive load hands the active role back once its objects exist. If no scene was set
    // active before, as when only the boot scene was in use, the new scene keeps it.
    if (mode == LoadSceneMode::Additive && previous) SS().active = previous;
    Trace::Event("scene_loaded", {{"scene", name}, {"additive", mode == LoadSceneMode::Additive}});
    SS().loaded.Invoke(*scene, mode);
    return scene;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Takes ownership of the object and moves its whole subtree to this scene. A negative index
// appends; any other value is the position to insert at.
void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    if (index < 0)
        roots_.push_back(std::move(object));
    else
        roots_.insert(size_t(index), std::move(object));
}

// Passes ownership to the caller; dropping the result destroys the object.
std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
    return roots_.remove(object);
}

int Scene::IndexOfRoot(const GameObject* object) const {
    return roots_.indexOf(object);
}

CallbackList<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return SS().loaded;
}
CallbackList<const std::string&>& SceneManager::sceneUnloaded() {
    return SS().unloaded;
}

bool SceneManager::RegisterScene(const std::string& name, Builder builder, SourcePlace where) {
    std::string here = Registrations::Place(where);
    // try_emplace leaves an existing entry untouched, so after a duplicate the first builder and
    // its place are still there for the report.
    auto [it, added] = Builders().try_emplace(name, Registered{std::move(builder), here});
    if (!added) Registrations::Duplicate("scene", name, it->second.where, here);
    return added;
}
bool SceneManager::HasScene(const std::string& name) {
    return Builders().count(name) > 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("scene '", name, "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    SS().pending.push_back({PendingOp::Kind::Load, name, mode, op});
    return op;
}

// Returns nullptr if the scene is not loaded at the time of the request, so an unload cannot be
// queued for a scene whose load is still pending.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    SS().pending.push_back({PendingOp::Kind::Unload, name, LoadSceneMode::Additive, op});
    return op;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& name, LoadSceneMode mode) {
    Scene* scene = BuildNow(name, mode);
    if (!scene) Log::Error("scene '", name, "' is not registered");
    return scene;
}

bool SceneManager::HasPending() {
    return !SS().pending.empty();
}

void SceneManager::ProcessPending() {
    // Operations run one after the other in request order; a held activation blocks those behind it.
    while (!SS().pending.empty()) {
        PendingOp& p = SS().pending.front();
        if (p.kind == PendingOp::Kind::Unload) {
            // Moved out and erased before the work starts: teardown callbacks may queue further
            // operations, which can reallocate the vector and leave p dangling.
            PendingOp done = std::move(p);
            SS().pending.erase(SS().pending.begin());
            // Looked up again because an operation ahead of it in the queue may have unloaded the
            // scene already; the request completes either way.
            if (Scene* s = GetSceneByName(done.name)) UnloadNow(s);
            done.op->Complete();
            continue;
        }
        // With LoadFrames at 2, the first call sets progress to 0.45, the second to 0.9, and the
        // third may build. Only the front operation counts frames, so a second queued load starts
        // its own wait after the first is done.
        if (p.framesWaited < LoadFrames) {
            ++p.framesWaited;
            p.op->progress = 0.9f * float(p.framesWaited) / float(LoadFrames);
            return;
        }
        if (!p.op->allowSceneActivation) {
            p.op->progress = 0.9f;
            return;
        }
        // Same precaution as for unloads, since a builder or a sceneLoaded listener may request
        // another scene. Complete comes last, when the scene is already built.
        PendingOp done = std::move(p);
        SS().pending.erase(SS().pending.begin());
        BuildNow(done.name, done.mode);
        done.op->Complete();
    }
}

// Never returns null: the active scene, else the oldest loaded one, which then becomes active,
// else the boot scene, created on demand. The boot scene is not stored as active, so the first
// real scene can take that role.
Scene* SceneManager::GetActiveScene() {
    if (SS().active) return SS().active;
    if (!SS().scenes.empty()) return SS().active = SS().scenes.front().get();
    if (!SS().boot) SS().boot = std::make_unique<Scene>("Boot");
    SS().boot->MarkLoaded();
    return SS().boot.get();
}

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene) SS().active = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // Loaded scenes are searched in load order, so the earliest wins when a name is loaded twice.
    // The persistent scene is not searched, which also keeps it out of reach of UnloadSceneAsync.
    for (auto& s : SS().scenes)
        if (s->name() == name) return s.get();
    if (SS().boot && SS().boot->name() == name) return SS().boot.get();
    return nullptr;
}

size_t SceneManager::sceneCount() {
    return SS().scenes.size();
}
Scene* SceneManager::GetSceneAt(size_t index) {
    return index < SS().scenes.size() ? SS().scenes[index].get() : nullptr;
}

Scene* SceneManager::PersistentScene() {
    if (!SS().persistent) {
        SS().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        SS().persistent->MarkLoaded();
    }
    return SS().persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();  // the whole root goes
    Scene* target = PersistentScene();
    // A repeated call changes nothing, so the object keeps its place among the persistent roots.
    if (object->scene() == target) return;
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    if (owned) target->AddRoot(std::move(owned));
}

// The order here, boot, then loaded scenes, then persistent, decides which match FindObjectOfType
// returns first.
std::vector<Scene*> SceneManager::LoadedScenesForSearch() {
    std::vector<Scene*> out;
    if (SS().boot) out.push_back(SS().boot.get());
    for (auto& s : SS().scenes) out.push_back(s.get());
    if (SS().persistent) out.push_back(SS().persistent.get());
    return out;
}

std::vector<GameObject*> SceneManager::AllRootObjects() {
    std::vector<GameObject*> out;
    for (Scene* s : LoadedScenesForSearch())
        for (auto& r : s->roots_) out.push_back(r.get());
    return out;
}

// The persistent scene is torn down by hand, so it produces no unload event for listeners or the
// trace. Registered builders and listeners stay, and scenes can be loaded again afterwards.
void SceneManager::Reset() {
    SS().pending.clear();
    while (!SS().scenes.empty()) UnloadNow(SS().scenes.back().get());
    if (SS().boot) UnloadNow(SS().boot.get());
    if (SS().persistent) {
        Scene& kept = *SS().persistent;
        while (kept.rootCount() > 0) Runtime::DestroyTree(*kept.GetRoot(kept.rootCount() - 1));
        SS().persistent.reset();
    }
    SS().active = nullptr;
}

}  // namespace Engine
