#pragma once
// Scenes and their loading.
//
// A scene is made by a named builder function that creates its objects. Scenes load asynchronously,
// alone (every other loaded scene is unloaded) or additively, and report progress; the activation
// hold keeps a load at 0.9 until it is released. Loads, unloads and cross-scene moves are applied at
// the end of the frame. Objects marked to survive scene loads live in a scene of their own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/Registrations.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    void MarkLoaded() { loaded_ = true; }  // the scene manager's, once the builder has run
    size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(size_t index) const { return roots_[index]; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;

    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
    int IndexOfRoot(const GameObject* object) const;

    std::string name_;
    bool loaded_ = false;
    ChildList roots_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A second scene of the same name is an error that names both places; the first is kept.
    static bool RegisterScene(const std::string& name, Builder builder,
                              SourcePlace where = SourcePlace::current());
    static bool HasScene(const std::string& name);

    // Load at the end of this frame (the builder runs then). Returns nullptr for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static size_t sceneCount();
    static Scene* GetSceneAt(size_t index);
    // The scene of objects that survive scene loads.
    static Scene* PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);

    // Every root object of every loaded scene, persistent ones last.
    static std::vector<GameObject*> AllRootObjects();

    // The first active, enabled component of type T in the loaded scenes (hierarchy order).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* scene : LoadedScenesForSearch())
            for (auto& root : scene->roots_)
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* scene : LoadedScenesForSearch())
            for (auto& root : scene->roots_) root->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Functions, so that static initialisers of any file may add listeners.
    static CallbackList<Scene&, LoadSceneMode>& sceneLoaded();
    static CallbackList<const std::string&>& sceneUnloaded();

    // Called by the runtime at the end of the frame.
    static void ProcessPending();
    static bool HasPending();
    // Unloads every scene, the persistent one included (application shutdown and tests).
    static void Reset();

private:
    friend class Application;
    // Load now: build the scene immediately, outside any frame (the first scene at boot).
    static Scene* LoadSceneImmediate(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* BuildNow(const std::string& name, LoadSceneMode mode);
    static void UnloadNow(Scene* scene);
    static std::vector<Scene*> LoadedScenesForSearch();
};

}  // namespace Engine
