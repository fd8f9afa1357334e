#include "engine/Pool.h"

#include <algorithm>
#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Engine {

namespace {

struct Delayed {
    double due;
    uint64_t seq;  // equal due times in the order asked
    Ref<GameObject> object;
    uint64_t id;
    uint32_t serial;
    // std::push_heap keeps the largest first: the earliest due wins.
    bool operator<(const Delayed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

struct Registry {
    std::vector<std::unique_ptr<Pool>> pools;
    // Delayed despawns as heaps, one per clock: a frame looks only at those due.
    std::vector<Delayed> delayedScaled, delayedUnscaled;
    uint64_t delayedSeq = 0;
    // One list per nesting level of notices, so a notice that spawns or despawns is safe.
    std::vector<std::vector<IPoolable*>> scratch;
    size_t depth = 0;
    bool installed = false;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

Pool::Pool(std::string name, bool persistent) : name_(std::move(name)) {
    GameObject* root = GameObject::Create(name_);
    root->SetActive(false);
    if (persistent) SceneManager::DontDestroyOnLoad(root);
    root_.Reset(root);
}

Pool::~Pool() = default;

Pool* Pool::Create(std::string_view name, const std::vector<PoolEntry>& entries, bool persistent) {
    Registry& r = R();
    if (!r.installed) {
        r.installed = true;
        Runtime::AddHook(FramePhase::Update, [] { Pool::StepDelayed(); });
        SceneManager::sceneUnloaded().AddListener([](const std::string&) { Pool::SceneUnloaded(); });
        Application::onQuit().AddListener([] { Pool::DestroyAll(); });
    }
    Pool* pool = Find(name);
    if (!pool) {
        r.pools.push_back(std::unique_ptr<Pool>(new Pool(std::string(name), persistent)));
        pool = r.pools.back().get();
    }
    for (const PoolEntry& entry : entries) pool->AddEntry(entry);
    return pool;
}

Pool* Pool::Find(std::string_view name) {
    for (auto& p : R().pools)
        if (p->name_ == name && p->root_) return p.get();
    return nullptr;
}

Pool* Pool::PoolOf(const GameObject* object) {
    if (!object) return nullptr;
    for (auto& p : R().pools)
        if (p->root_ && p->Contains(object)) return p.get();
    return nullptr;
}

size_t Pool::PoolCount() {
    size_t n = 0;
    for (auto& p : R().pools) n += bool(p->root_);
    return n;
}

void Pool::DestroyAll() {
    Registry& r = R();
    for (auto& p : r.pools) p->DestroyInstances();
    r.pools.clear();
    r.delayedScaled.clear();
    r.delayedUnscaled.clear();
}

void Pool::SceneUnloaded() {
    // A pool whose own object went with the scene goes too, taking the instances still out.
    Registry& r = R();
    for (auto& p : r.pools)
        if (!p->root_) p->DestroyInstances();
    std::erase_if(r.pools, [](const std::unique_ptr<Pool>& p) { return !p->root_; });
}

void Pool::DestroyInstances() {
    for (Entry& e : entries_)
        for (Instance& in : e.spawned)
            if (GameObject* o = in.object.Get()) GameObject::Destroy(o);
    if (GameObject* root = root_.Get()) GameObject::Destroy(root);
    entries_.clear();
    members_.Clear();
}

Pool::Entry* Pool::FindEntry(const Template& prefab) {
    for (Entry& e : entries_)
        if (e.settings.prefab == &prefab) return &e;
    return nullptr;
}

const Pool::Entry* Pool::FindEntry(const Template& prefab) const {
    return const_cast<Pool*>(this)->FindEntry(prefab);
}

int Pool::EntrySize(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    return e ? e->made : 0;
}

void Pool::AddEntry(const PoolEntry& entry) {
    if (!entry.prefab) {
        Log::Warning("pool '", name_, "': an entry without a template is ignored");
        return;
    }
    if (FindEntry(*entry.prefab)) {
        EnlargeEntry(*entry.prefab, entry.size);
        return;
    }
    entries_.push_back({entry, 0, 0, Vector2::one(), {}, {}});
    EnlargeEntry(*entry.prefab, entry.size);
}

void Pool::EnlargeEntry(const Template& prefab, int size) {
    Entry* e = FindEntry(prefab);
    if (!e || !root_) return;
    Prune(*e);
    e->settings.size = std::max(e->settings.size, size);
    uint32_t index = uint32_t(e - entries_.data());
    e->spawned.reserve(size_t(std::max(size, 0)));
    e->waiting.reserve(size_t(std::max(size, 0)));
    while (e->made < size) {
        GameObject* o = Make(index);
        e = &entries_[index];
        e->waiting.push_back({Ref<GameObject>(o), o->InstanceId()});
    }
}

GameObject* Pool::Make(uint32_t entryIndex) {
    const Template* prefab = entries_[entryIndex].settings.prefab;
    // Built under the switched-off pool object: nothing of it runs until it is spawned.
    GameObject* o = prefab->Instantiate(root_.Get());
    o->SetActive(false);
    members_[o->InstanceId()] = Member{entryIndex, -1, 0};
    ++entries_[entryIndex].made;
    entries_[entryIndex].builtRotation = o->transform().localRotation();
    entries_[entryIndex].builtScale = o->transform().localScale();
    return o;
}

void Pool::Prune(Entry& entry) {
    // Forget instances that other code destroyed.
    for (size_t i = 0; i < entry.spawned.size();) {
        if (entry.spawned[i].object) {
            ++i;
            continue;
        }
        members_.Erase(entry.spawned[i].id);
        --entry.made;
        entry.spawned[i] = entry.spawned.back();
        entry.spawned.pop_back();
        if (i < entry.spawned.size()) members_[entry.spawned[i].id].spawnedIndex = int32_t(i);
    }
    size_t w = 0;
    for (size_t i = 0; i < entry.waiting.size(); ++i) {
        if (entry.waiting[i].object) {
            entry.waiting[w++] = entry.waiting[i];
        } else {
            members_.Erase(entry.waiting[i].id);
            --entry.made;
        }
    }
    entry.waiting.resize(w);
}

void Pool::Notify(GameObject& object, bool spawned) {
    Registry& r = R();
    if (r.scratch.size() <= r.depth) r.scratch.resize(r.depth + 1);
    std::vector<IPoolable*>& list = r.scratch[r.depth++];
    list.clear();
    object.GetComponentsInChildren(list, true);
    for (IPoolable* p : list) {
        if (spawned)
            p->OnSpawned();
        else
            p->OnDespawned();
    }
    list.clear();
    --r.depth;
}

GameObject* Pool::Spawn(const Template& prefab, Vector2 position, float rotation, GameObject* parent) {
    Entry* e = FindEntry(prefab);
    if (!e) {
        Log::Warning("pool '", name_, "' has no entry for template '", prefab.name(), "'");
        return nullptr;
    }
    if (!root_) return nullptr;
    uint32_t index = uint32_t(e - entries_.data());
    GameObject* o = nullptr;
    uint64_t id = 0;
    while (!o && !e->waiting.empty()) {
        Instance in = e->waiting.back();
        e->waiting.pop_back();
        o = in.object.Get();
        id = in.id;
        if (o && o->IsBeingDestroyed()) o = nullptr;
        if (!o) {
            members_.Erase(id);
            --e->made;
        }
    }
    if (!o) {
        Prune(*e);
        if (!e->settings.expand && e->made >= e->settings.size) return nullptr;
        o = Make(index);
        e = &entries_[index];
        id = o->InstanceId();
    }
    Member& m = members_[id];
    m.spawnedIndex = int32_t(e->spawned.size());
    ++m.serial;
    e->spawned.push_back({Ref<GameObject>(o), id});

    o->SetParent(parent, false);  // still switched off: nothing runs yet
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    o->SetActive(true);
    if (e->settings.notify && o->activeSelf() && !o->IsBeingDestroyed()) Notify(*o, true);
    return o;
}

bool Pool::Despawn(GameObject* object) {
    if (!object || object->IsBeingDestroyed() || !root_) return false;
    Member* m = members_.Find(object->InstanceId());
    if (!m || m->spawnedIndex < 0) return false;
    uint32_t entryIndex = m->entry;
    if (entries_[entryIndex].settings.notify) {
        Notify(*object, false);
        // The notice may have despawned or destroyed it already.
        m = members_.Find(object->InstanceId());
        if (!m || m->spawnedIndex < 0 || object->IsBeingDestroyed()) return false;
    }
    Entry& e = entries_[entryIndex];
    size_t at = size_t(m->spawnedIndex);
    m->spawnedIndex = -1;
    Instance self = e.spawned[at];
    e.spawned[at] = e.spawned.back();
    e.spawned.pop_back();
    if (at < e.spawned.size()) members_[e.spawned[at].id].spawnedIndex = int32_t(at);

    object->SetActive(false);
    object->SetParent(root_.Get(), false);
    e.waiting.push_back(self);
    return true;
}

void Pool::Despawn(GameObject* object, float delay, TimeMode mode) {
    if (!object) return;
    Member* m = members_.Find(object->InstanceId());
    if (!m || m->spawnedIndex < 0) return;
    if (delay <= 0) {
        Despawn(object);
        return;
    }
    bool unscaled = mode == TimeMode::Unscaled;
    double now = unscaled ? Time::unscaledTime() : Time::time();
    Registry& r = R();
    auto& heap = unscaled ? r.delayedUnscaled : r.delayedScaled;
    heap.push_back({now + delay, ++r.delayedSeq, Ref<GameObject>(object), object->InstanceId(), m->serial});
    std::push_heap(heap.begin(), heap.end());
}

void Pool::StepDelayed() {
    Registry& r = R();
    for (auto* heap : {&r.delayedScaled, &r.delayedUnscaled}) {
        double now = heap == &r.delayedUnscaled ? Time::unscaledTime() : Time::time();
        while (!heap->empty() && heap->front().due <= now) {
            std::pop_heap(heap->begin(), heap->end());
            Delayed due = heap->back();
            heap->pop_back();
            GameObject* o = due.object.Get();
            if (!o) continue;
            // Only the spawn the timer was set for: a respawned object keeps its new life.
            Pool* pool = PoolOf(o);
            if (!pool) continue;
            const Member* m = pool->members_.Find(due.id);
            if (m && m->spawnedIndex >= 0 && m->serial == due.serial) pool->Despawn(o);
        }
    }
}

float Pool::BuiltRotation(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    return e ? e->builtRotation : 0;
}

Vector2 Pool::BuiltScale(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    return e ? e->builtScale : Vector2::one();
}

bool Pool::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    const Member* m = members_.Find(object->InstanceId());
    return m && m->spawnedIndex >= 0;
}

bool Pool::Contains(const GameObject* object) const {
    return object && members_.Contains(object->InstanceId());
}

int Pool::SpawnedCount(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    if (!e) return 0;
    return int(std::count_if(e->spawned.begin(), e->spawned.end(),
                             [](const Instance& in) { return bool(in.object); }));
}

int Pool::WaitingCount(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    if (!e) return 0;
    return int(std::count_if(e->waiting.begin(), e->waiting.end(),
                             [](const Instance& in) { return bool(in.object); }));
}

}  // namespace Engine
