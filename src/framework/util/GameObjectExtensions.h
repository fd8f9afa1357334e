#pragma once
// Object and component helpers: named pools made on demand, the destroyed test, component look-ups
// up the parent chain and by interface, list clean-up, children and layers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/render/ShapeSprite.h"

class GameObjectExtensions {
public:
    // Makes sure the pool named poolName exists (in the active scene, gone with it) and holds an
    // entry for the template of at least poolSize instances, growing on demand. parent is not used.
    static void CreatOrExpandPool(const Engine::Template& prefab, std::string_view poolName,
                                  int poolSize = 10, Engine::GameObject* parent = nullptr);
    // Makes sure the pool and an entry for the template exist (an existing entry keeps its size,
    // however large poolSize is), hands the pool back in pool and spawns one instance at the world
    // origin, at the rotation templates build with (0), under parent. Callers place it afterwards.
    // nullptr only when the pool cannot hand one out.
    static Engine::GameObject* SpawnFromPool(const Engine::Template& prefab, std::string_view poolName,
                                             Engine::Ref<Engine::Pool>& pool, int poolSize = 10,
                                             Engine::GameObject* parent = nullptr);
    static Engine::GameObject* SpawnFromPool(const Engine::Template& prefab, std::string_view poolName,
                                             int poolSize = 10, Engine::GameObject* parent = nullptr);

    // True when the component is gone or its object is destroyed, this frame included.
    template <class T>
    static bool IsDestroyed(const Engine::Ref<T>& component) {
        T* c = component.Get();
        if (!c) return true;
        const Engine::Component* asComponent = dynamic_cast<const Engine::Component*>(c);
        return asComponent &&
               (asComponent->IsBeingDestroyed() || asComponent->gameObject().IsBeingDestroyed());
    }

    template <class T>
    static T* GetOrAddComponent(Engine::GameObject& object) {
        return object.GetOrAddComponent<T>();
    }

    // The object's own T (when includeSelf), else the first T up the parent chain.
    template <class T>
    static T* GetComponentInParents(const Engine::GameObject& object, bool includeSelf = true) {
        const Engine::GameObject* o = includeSelf ? &object : object.parent();
        for (; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The first component implementing interface T on the object (or on it and its active children).
    template <class T>
    static T* GetInterface(const Engine::GameObject& object) {
        RequireInterface<T>();
        return object.GetComponent<T>();
    }
    template <class T>
    static T* GetInterfaceInChildren(const Engine::GameObject& object) {
        RequireInterface<T>();
        return object.GetComponentInChildren<T>();
    }
    template <class T>
    static std::vector<T*> GetInterfaces(const Engine::GameObject& object) {
        RequireInterface<T>();
        return object.GetComponents<T>();
    }
    template <class T>
    static std::vector<T*> GetInterfacesInChildren(const Engine::GameObject& object) {
        RequireInterface<T>();
        return object.GetComponentsInChildren<T>();
    }

    // From the last element to the first: removes what matchClean accepts and returns the first that
    // match accepts (the walk stops there); an empty T when the walk ends.
    template <class T, class M, class C>
    static T FindAndClean(std::vector<T>& list, M&& match, C&& matchClean) {
        for (size_t i = list.size(); i-- > 0;) {
            if (matchClean(list[i])) {
                list.erase(list.begin() + i);
                continue;
            }
            if (match(list[i])) return list[i];
        }
        return T{};
    }

    static void DestroyAllChildren(Engine::GameObject& object);
    static void SetLayerRecursively(Engine::GameObject& object, int layer);
    // The first object of the list that is not active itself, else nullptr.
    static Engine::GameObject* findInActiveObject(const std::vector<Engine::GameObject*>& list);
    // The types of the object's components (none for a missing object), and their names.
    static std::vector<std::type_index> getAllComponentStringType(const Engine::GameObject* object);
    static std::vector<std::string> convertStrings(const std::vector<std::type_index>& types);

private:
    template <class T>
    static void RequireInterface() {
        static_assert(std::is_polymorphic_v<T> && !std::is_base_of_v<Engine::Component, T>,
                      "Specified type is not an interface!");
    }
};

class GameObjectUltis {
public:
    static bool IsEditor() { return true; }
};

// A cached list of every component of the loaded scenes, kept until changeScene.
class ComponentExtension {
public:
    // Every T under the root objects of every loaded scene, inactive ones included.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return Engine::SceneManager::FindObjectsOfType<T>(true);
    }
    static const std::vector<Engine::Ref<Engine::Component>>& Components();
    static void changeScene();

private:
    static inline std::vector<Engine::Ref<Engine::Component>> listComponents;
    static inline bool listBuilt = false;
};

namespace Engine {
class Camera;
}

class CameraExtension {
public:
    // The first active camera whose object is named name, else nullptr. Walks the enabled cameras.
    static Engine::Camera* getCameraByName(const std::string& name);
};

class ResourceExtension {
public:
    // The sprite named spritename (the sprite asset's name) among the sprite assets under the
    // folder atlas of the asset root, loading them; none, reported as an error, when there is no
    // such sprite.
    static std::optional<Engine::ShapeSprite> LoadAtlas(const std::string& atlas,
                                                        const std::string& spritename);
};
