/*
 * Makes and grows named object pools and spawns from them, edits and inspects object trees, and
 * finds cameras and sprite assets by name. The two pool functions sort a request into the same
 * cases: no pool yet, a pool without this template, or an entry already there. Where they create a
 * pool or add an entry, a guard object holds 2D physics on script stepping. The component list is
 * static state shared by all callers: the first request scans the scenes, and later ones reuse
 * that result until changeScene empties it.
 */
#include "framework/util/GameObjectExtensions.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/items/ItemIcon.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace {
// While a pool makes instances the 2D world is stepped only by script, so no step runs on half-built
// objects; afterwards it is back on the fixed step, whatever it was before.
struct ScriptDrivenPhysics {
    ScriptDrivenPhysics() { Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script); }
    ~ScriptDrivenPhysics() { Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::FixedUpdate); }
};

// The entry keeps the template's address, not a copy, so the template must outlive the entry.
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
        // An entry only ever grows here: asked for 20, an entry of 10 is enlarged to 20; asked for
        // 5, it stays at 10.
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
        // The guard lives to the end of this branch, so it covers the whole creation and is gone
        // before the spawn below.
        ScriptDrivenPhysics scriptDriven;
        found = Engine::Pool::Create(poolName, {EntryFor(prefab, poolSize)}, false);
    } else if (!found->HasEntry(prefab)) {
        ScriptDrivenPhysics scriptDriven;
        found->AddEntry(EntryFor(prefab, poolSize));
    }
    // The caller's handle is overwritten before the null test, so after a failed creation it does
    // not keep pointing at an earlier pool.
    pool = found;
    if (!found) return nullptr;
    // At the origin, turned as the template's own transform is, under the parent.
    Engine::GameObject* object = found->Spawn(prefab, {0, 0}, 0, parent);
    // The spawn call passes rotation 0; the template's own rotation is put on afterwards as a
    // local one, so it counts relative to the parent.
    if (object) object->transform().SetLocalRotation(found->BuiltRotation(prefab));
    return object;
}

Engine::GameObject* GameObjectExtensions::SpawnFromPool(const Engine::Template& prefab,
                                                        std::string_view poolName, int poolSize,
                                                        Engine::GameObject* parent) {
    Engine::Ref<Engine::Pool> ignored;
    return SpawnFromPool(prefab, poolName, ignored, poolSize, parent);
}

void GameObjectExtensions::DestroyAllChildren(Engine::GameObject& object) {
    // The forward walk relies on Destroy leaving the child in the list for now. If children
    // dropped out at once, the index would skip every second one.
    for (size_t i = 0; i < object.childCount(); ++i) Engine::GameObject::Destroy(object.GetChild(i));
}

void GameObjectExtensions::SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.childCount(); ++i) SetLayerRecursively(*object.GetChild(i), layer);
}

Engine::GameObject* GameObjectExtensions::findInActiveObject(const std::vector<Engine::GameObject*>& list) {
    // Tests the object's own switch, so one that is switched on under an inactive parent counts as
    // in use. Null entries are passed over.
    for (Engine::GameObject* o : list)
        if (o && !o->activeSelf()) return o;
    return nullptr;
}

std::vector<std::type_index> GameObjectExtensions::getAllComponentStringType(
    const Engine::GameObject* object) {
    std::vector<std::type_index> types;
    if (!object) return types;
    // typeid of the dereferenced pointer gives the concrete class, not Component. Two components
    // of one class give two equal entries, in component order.
    for (size_t i = 0; i < object->componentCount(); ++i)
        types.emplace_back(typeid(*object->GetComponentAt(i)));
    return types;
}

std::vector<std::string> GameObjectExtensions::convertStrings(const std::vector<std::type_index>& types) {
    std::vector<std::string> names;
    for (const auto& type : types) {
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer that the caller owns, hence std::free as the
        // deleter. When it fails, the raw type name is used, so the result keeps one name for each
        // type.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        names.emplace_back(status == 0 && demangled ? demangled.get() : type.name());
    }
    return names;
}

const std::vector<Engine::Ref<Engine::Component>>& ComponentExtension::Components() {
    // A separate flag marks the scan as done, so an empty result is not scanned again. Components
    // added after the scan stay out of the list until changeScene. The returned reference is to
    // the shared list itself, which changeScene empties under whoever still holds it.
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

Engine::Camera* CameraExtension::getCameraByName(const std::string& name) {
    // With several matches the order of allCameras decides.
    for (Engine::Camera* camera : Engine::Camera::allCameras())
        if (camera && camera->gameObject().activeInHierarchy() && camera->gameObject().name() == name)
            return camera;
    return nullptr;
}

std::optional<Engine::ShapeSprite> ResourceExtension::LoadAtlas(const std::string& atlas,
                                                                const std::string& spritename) {
    namespace fs = std::filesystem;
    const fs::path root = Engine::Assets::Root();
    std::error_code error;
    // The error_code overload makes a missing folder answer false instead of throwing, which leads
    // to the error report at the end.
    if (fs::is_directory(root / atlas, error)) {
        // In name order, so that "the first" is the same on every machine.
        std::vector<fs::path> files;
        // An error during the walk ends it, and the files gathered so far are still searched.
        for (fs::recursive_directory_iterator it(root / atlas, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (file.stem().string() != spritename) continue;
            // Assets are loaded by path from the root, without extension and with forward slashes:
            // ui/icons/coin.json under the root becomes ui/icons/coin. If that load gives nothing,
            // the next file of the same name is tried.
            const std::string relative = fs::relative(file, root).replace_extension().generic_string();
            if (auto* sprite = Engine::Assets::Load<Quorvale::Scripts::SoScript::SpriteAsset>(relative))
                return sprite->sprite.ToShapeSprite();
        }
    }
    Engine::Log::Error("ResourceExtension: no sprite '", spritename, "' in the atlas '", atlas, "'");
    return std::nullopt;
}
