#pragma once
// Named object pools: instances of templates made in advance and handed out again and again, so
// actors, projectiles, drops and effects cost no allocation once a pool is warm.
//
// A pool has a name ("Bullets", "VFX", ...) and one entry per template. Waiting instances are
// switched off and kept under the pool's own object, which is itself switched off, so an instance
// made in advance runs no Awake or OnEnable until it is first spawned. Spawn places an instance
// under a parent, switches it on (OnEnable) and then tells every IPoolable component on it and its
// children (OnSpawned); Despawn tells them first (OnDespawned), switches the object off and puts
// it back under the pool. An entry that runs out makes more (unless it was created fixed).
//
// A pool belongs to the scene that was active when it was created: unloading that scene destroys
// the pool, its waiting instances and the instances still out, and Find answers none afterwards,
// so the next spawn creates everything anew. A persistent pool lives in the scene of objects that
// survive scene loads. Pools are engine objects: keep a Ref<Pool>, which tests empty once the pool
// is gone, never a raw pointer.
//
// Instances destroyed by other code (with a parent that was destroyed, say) are forgotten by the
// pool as they are deleted; they are not an error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Template.h"
#include "engine/Tween.h"

namespace Engine {

class Scene;

// Spawn and despawn notices for components of pooled objects.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

struct PoolEntry {
    const Template* prefab = nullptr;
    int size = 10;       // instances made in advance
    bool expand = true;  // make more when every instance is out; false: Spawn gives none
    bool notify = true;  // send IPoolable notices
};

class Pool : public EngineObject {
public:
    // Create the named pool with these entries in the active scene (persistent: in the scene that
    // survives loads). When a pool of that name exists, its entries are added or enlarged instead.
    static Pool* Create(std::string_view name, const std::vector<PoolEntry>& entries = {},
                        bool persistent = false);
    // The live pool of that name, or nullptr.
    static Pool* Find(std::string_view name);
    // The pool that made the object (spawned or waiting), or nullptr.
    static Pool* PoolOf(const GameObject* object);
    static size_t PoolCount();
    // Destroy every pool and its instances (application shutdown; tests).
    static void DestroyAll();

    ~Pool() override;

    const std::string& name() const { return name_; }
    // The switched-off object that holds the waiting instances.
    GameObject* root() const { return root_.Get(); }

    // --- entries ---
    bool HasEntry(const Template& prefab) const { return FindEntry(prefab) != nullptr; }
    // Instances the entry holds, spawned or waiting (0 without an entry).
    int EntrySize(const Template& prefab) const;
    // Add an entry and make its instances; an existing entry of the template is enlarged to the
    // new size when it is smaller.
    void AddEntry(const PoolEntry& entry);
    // Make instances until the entry holds size of them; nothing when it holds as many already.
    void EnlargeEntry(const Template& prefab, int size);

    // --- spawning ---
    // A waiting instance of the template at a world position and rotation (degrees), under parent
    // (nullptr: the root of the pool's scene), switched on. nullptr when the pool has no entry for
    // the template, or the entry is fixed and every instance is out.
    GameObject* Spawn(const Template& prefab, Vector2 position = {}, float rotation = 0,
                      GameObject* parent = nullptr);
    // Back into the pool. false (and nothing happens) for an object that is waiting already, was not
    // made by this pool, or is being destroyed.
    bool Despawn(GameObject* object);
    // Despawn after delay seconds of scaled or unscaled time. Spawning the object again before then
    // cancels it; so does despawning it by hand.
    void Despawn(GameObject* object, float delay, TimeMode mode = TimeMode::Scaled);

    // The local rotation (degrees) the template's builder gives a new instance; 0 without an entry.
    float BuiltRotation(const Template& prefab) const;
    // The local scale the template's builder gives a new instance; (1, 1) without an entry.
    Vector2 BuiltScale(const Template& prefab) const;

    bool IsSpawned(const GameObject* object) const;
    bool Contains(const GameObject* object) const;  // made by this pool
    int SpawnedCount(const Template& prefab) const;
    int WaitingCount(const Template& prefab) const;

    // The runtime's delayed despawns (a frame hook calls this).
    static void StepDelayed();

private:
    static constexpr uint32_t NoSlot = UINT32_MAX;
    struct Entry {
        PoolEntry settings;
        int made = 0;
        float builtRotation = 0;
        Vector2 builtScale = Vector2::one();
        std::vector<uint32_t> spawned;  // member slots
        std::vector<uint32_t> waiting;  // member slots; the last one is handed out first
    };
    // An instance the pool made, at the slot its object keeps: no look-up by id.
    struct Member {
        GameObject* object = nullptr;  // valid while id is alive
        uint64_t id = 0;               // 0: a free slot, or one deleted while waiting
        uint32_t entry = 0;
        uint32_t serial = 0;        // counts spawns, so a delayed despawn knows its own spawn
        int32_t spawnedIndex = -1;  // position in the entry's spawned list; -1 while waiting
    };

    Pool(std::string name, bool persistent);
    Entry* FindEntry(const Template& prefab);
    const Entry* FindEntry(const Template& prefab) const;
    Member* MemberOf(const GameObject* object);
    const Member* MemberOf(const GameObject* object) const;
    static bool Alive(const Member& m);
    void Forget(uint32_t slot);
    GameObject* Make(uint32_t entryIndex, uint32_t& slot);
    static void InstanceDeleted(GameObject& object);
    void Notify(GameObject& object, bool spawned);
    static void CollectPoolables(GameObject& object, std::vector<IPoolable*>& out);
    void DestroyInstances();
    static void SceneUnloaded();

    std::string name_;
    Ref<GameObject> root_;
    std::vector<Entry> entries_;
    std::vector<Member> members_;  // by slot
    std::vector<uint32_t> freeSlots_;
};

}  // namespace Engine
