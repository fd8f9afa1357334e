#include "framework/util/GameObjectExtensions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Scene.h"
#include "engine/physics/Physics2D.h"

namespace {
// While a pool makes instances the 2D world is stepped only by script, so no step runs on half-built
// objects; afterwards it is back on the fixed step, whatever it was before.
struct ScriptDrivenPhysics {
    ScriptDrivenPhysics() { Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script); }
    ~ScriptDrivenPhysics() { Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::FixedUpdate); }
};

Engine::PoolEntry EntryFor(const Engine::Template& prefab, int size) {
    Engine::PoolEntry entry;
    entry.prefab = &prefab;
    entry.size = size;
    entry.expand = true;
    entry.notify = true;
    return entry;
}
}  // namespace

void GameObjectExtensions::CreatOrExpandPool(const Engine::Template& prefab, std::string_view poolName,
                                             int poolSize, Engine::GameObject*) {
    Engine::Pool* pool = Engine::Pool::Find(poolName);
    if (!pool) {
        ScriptDrivenPhysics scriptDriven;
        Engine::Pool::Create(poolName, {EntryFor(prefab, poolSize)}, false);
    } else if (pool->HasEntry(prefab)) {
        if (pool->EntrySize(prefab) < poolSize) pool->EnlargeEntry(prefab, poolSize);
    } else {
        ScriptDrivenPhysics scriptDriven;
        pool->AddEntry(EntryFor(prefab, poolSize));
    }
}

Engine::GameObject* GameObjectExtensions::SpawnFromPool(const Engine::Template& prefab,
                                                        std::string_view poolName,
                                                        Engine::Ref<Engine::Pool>& pool, int poolSize,
                                                        Engine::GameObject* parent) {
    Engine::Pool* found = Engine::Pool::Find(poolName);
    if (!found) {
        ScriptDrivenPhysics scriptDriven;
        found = Engine::Pool::Create(poolName, {EntryFor(prefab, poolSize)}, false);
    } else if (!found->HasEntry(prefab)) {
        ScriptDrivenPhysics scriptDriven;
        found->AddEntry(EntryFor(prefab, poolSize));
    }
    pool = found;
    if (!found) return nullptr;
    return found->Spawn(prefab, {0, 0}, 0, parent);
}

Engine::GameObject* GameObjectExtensions::SpawnFromPool(const Engine::Template& prefab,
                                                        std::string_view poolName, int poolSize,
                                                        Engine::GameObject* parent) {
    Engine::Ref<Engine::Pool> ignored;
    return SpawnFromPool(prefab, poolName, ignored, poolSize, parent);
}

void GameObjectExtensions::DestroyAllChildren(Engine::GameObject& object) {
    for (size_t i = 0; i < object.childCount(); ++i) Engine::GameObject::Destroy(object.GetChild(i));
}

void GameObjectExtensions::SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.childCount(); ++i) SetLayerRecursively(*object.GetChild(i), layer);
}

Engine::GameObject* GameObjectExtensions::findInActiveObject(const std::vector<Engine::GameObject*>& list) {
    for (Engine::GameObject* o : list)
        if (o && !o->activeSelf()) return o;
    return nullptr;
}

std::vector<std::type_index> GameObjectExtensions::getAllComponentStringType(
    const Engine::GameObject* object) {
    std::vector<std::type_index> types;
    if (!object) return types;
    for (size_t i = 0; i < object->componentCount(); ++i)
        types.emplace_back(typeid(*object->GetComponentAt(i)));
    return types;
}

std::vector<std::string> GameObjectExtensions::convertStrings(const std::vector<std::type_index>& types) {
    std::vector<std::string> names;
    for (const auto& type : types) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        names.emplace_back(status == 0 && demangled ? demangled.get() : type.name());
    }
    return names;
}

const std::vector<Engine::Ref<Engine::Component>>& ComponentExtension::Components() {
    if (!listBuilt) {
        for (Engine::Component* c : Engine::SceneManager::FindObjectsOfType<Engine::Component>(true))
            listComponents.emplace_back(c);
        listBuilt = true;
    }
    return listComponents;
}

void ComponentExtension::changeScene() {
    listComponents.clear();
    listBuilt = false;
}
