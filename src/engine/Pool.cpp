/*
 * Keeps all pools in one registry and moves instances between the spawned and waiting lists of
 * their entry. The lists hold slot numbers into members_, and the object keeps its slot too, so
 * finding its member is an index and a comparison. Spawn takes a waiting slot or has Make build an
 * instance; Despawn puts it back. Building an instance or sending a notice can move the vectors,
 * so indices are carried across those calls. The first Create installs the hooks for frames,
 * deletions, scene unloads and quitting.
 */
#include "engine/Pool.h"

#include <algorithm>
#include <memory>

#include "engine/Application.h"
#include "engine/DueQueue.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Engine {

namespace {

// A timer counts only while id and serial still match the member. Set during an instance's third
// spawn (serial 3), it is ignored once the object has been despawned and spawned again (serial 4).
// The id covers a slot given to a new instance, whose serial starts over.
struct Delayed {
    Ref<GameObject> object;
    uint64_t id = 0;
    uint32_t serial = 0;
};

struct Registry {
    std::vector<std::unique_ptr<Pool>> pools;
    // Delayed despawns, one queue per clock: a frame looks only at those due, equal due times in
    // the order asked.
    DueQueue<Delayed> delayedScaled, delayedUnscaled;
    // One list per nesting level of notices, so a notice that spawns or despawns is safe.
    std::vector<std::vector<IPoolable*>> scratch;
    size_t depth = 0;
    bool installed = false;
    // Instances deleted after the pools are gone tell nobody.
    ~Registry() { GameObject::pooledDeleted = nullptr; }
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
        GameObject::pooledDeleted = [](GameObject& object) { Pool::InstanceDeleted(object); };
        SceneManager::sceneUnloaded().AddListener([](const std::string&) { Pool::SceneUnloaded(); });
        Application::onQuit().AddListener([] { Pool::DestroyAll(); });
    }
    // Find passes over a pool whose root is gone, so such a name gets a new pool. For a live one,
    // persistent is ignored and only the entries are applied.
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
    r.delayedScaled.Clear();
    r.delayedUnscaled.Clear();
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
        for (uint32_t slot : e.spawned)
            if (Alive(members_[slot])) GameObject::Destroy(members_[slot].object);
    // Waiting instances are children of the root and go with it. Once the members are cleared, a
    // later InstanceDeleted for these objects finds no member and touches no count.
    if (GameObject* root = root_.Get()) GameObject::Destroy(root);
    entries_.clear();
    members_.clear();
    freeSlots_.clear();
}

Pool::Entry* Pool::FindEntry(const Template& prefab) {
    for (Entry& e : entries_)
        if (e.settings.prefab == &prefab) return &e;
    return nullptr;
}

const Pool::Entry* Pool::FindEntry(const Template& prefab) const {
    return const_cast<Pool*>(this)->FindEntry(prefab);
}

// object must not be null, since its slot is read at once. The id is compared as well as the
// address because a new object may be allocated where a deleted one was.
Pool::Member* Pool::MemberOf(const GameObject* object) {
    uint32_t slot = object->poolSlot_;
    if (slot >= members_.size()) return nullptr;
    Member& m = members_[slot];
    // Another pool's instance keeps a slot too: only the object itself, alive, is this member.
    return m.object == object && m.id == object->InstanceId() ? &m : nullptr;
}

const Pool::Member* Pool::MemberOf(const GameObject* object) const {
    return const_cast<Pool*>(this)->MemberOf(object);
}

bool Pool::Alive(const Member& m) {
    // Asks the handle table by id and never reads m.object, which may point to deleted memory. The
    // id's low half goes first: 0x0000000200000005 is asked as 5 and 2.
    return m.id != 0 && HandleTable::Alive(uint32_t(m.id), uint32_t(m.id >> 32));
}

// The slot must be in neither list of an entry by now, because Make may reuse it at once.
void Pool::Forget(uint32_t slot) {
    members_[slot] = Member{};
    freeSlots_.push_back(slot);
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
    // Raised even when enough instances exist, as it is also the limit of a fixed entry. An entry
    // grown to 12 and asked for 11 makes none; one holding 3 and asked for 5 makes 2.
    e->settings.size = std::max(e->settings.size, size);
    uint32_t index = uint32_t(e - entries_.data());
    e->spawned.reserve(size_t(std::max(size, 0)));
    e->waiting.reserve(size_t(std::max(size, 0)));
    while (e->made < size) {
        uint32_t slot = NoSlot;
        Make(index, slot);
        // Make may have moved entries_ if building the instance added an entry, so e is found
        // again by index.
        e = &entries_[index];
        e->waiting.push_back(slot);
    }
}

// The new member is in neither list yet: EnlargeEntry puts its slot in waiting, Spawn in spawned.
// The slot is chosen after Instantiate, so a nested Make cannot be given the same one.
GameObject* Pool::Make(uint32_t entryIndex, uint32_t& slot) {
    const Template* prefab = entries_[entryIndex].settings.prefab;
    // Built under the switched-off pool object: nothing of it runs until it is spawned.
    GameObject* o = prefab->Instantiate(root_.Get());
    // Switched off itself, not just through its parent, so it stays off when Spawn moves it out
    // from under the root.
    o->SetActive(false);
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(members_.size());
        members_.emplace_back();
    }
    members_[slot] = Member{o, o->InstanceId(), entryIndex, 0, -1};
    o->poolSlot_ = slot;
    ++entries_[entryIndex].made;
    entries_[entryIndex].builtRotation = o->transform().localRotation();
    entries_[entryIndex].builtScale = o->transform().localScale();
    return o;
}

// A spawned member's slot is freed here, but a waiting one's is not: its number is still in the
// waiting list, and Make could give it to a new object that Spawn would then hand out twice. The
// count drops at once in both cases.
void Pool::InstanceDeleted(GameObject& object) {
    for (auto& p : R().pools) {
        Member* m = p->MemberOf(&object);
        if (!m) continue;
        Entry& e = p->entries_[m->entry];
        --e.made;
        if (m->spawnedIndex >= 0) {
            size_t at = size_t(m->spawnedIndex);
            e.spawned[at] = e.spawned.back();
            e.spawned.pop_back();
            if (at < e.spawned.size()) p->members_[e.spawned[at]].spawnedIndex = int32_t(at);
            p->Forget(object.poolSlot_);
        } else {
            // Still in the waiting list, whose order stays: Spawn frees the slot when it gets there.
            *m = Member{};
        }
        return;
    }
}

void Pool::CollectPoolables(GameObject& object, std::vector<IPoolable*>& out) {
    // The component list is looked up once and kept, so a component added later is found only
    // after poolablesKnown_ is reset.
    if (!object.poolablesKnown_) {
        object.poolables_.clear();
        object.GetComponents(object.poolables_);
        object.poolablesKnown_ = true;
    }
    out.insert(out.end(), object.poolables_.begin(), object.poolables_.end());
    if (object.noPoolablesBelow_) return;
    // If the children add nothing, the whole branch is skipped next time: 3 items before and after
    // sets the flag, 3 before and 5 after leaves it false.
    size_t found = out.size();
    for (size_t i = 0; i < object.children_.size(); ++i) CollectPoolables(*object.children_[i], out);
    object.noPoolablesBelow_ = out.size() == found;
}

void Pool::Notify(GameObject& object, bool spawned) {
    Registry& r = R();
    if (r.scratch.size() <= r.depth) r.scratch.resize(r.depth + 1);
    std::vector<IPoolable*>& list = r.scratch[r.depth++];
    list.clear();
    // Every object's own list, depth first in sibling order, taken before any notice runs.
    CollectPoolables(object, list);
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
    uint32_t slot = NoSlot;
    while (!o && !e->waiting.empty()) {
        slot = e->waiting.back();
        e->waiting.pop_back();
        const Member& m = members_[slot];
        if (m.id == 0) {
            Forget(slot);  // deleted while waiting, and counted out then
        } else if (Alive(m) && !m.object->IsBeingDestroyed()) {
            o = m.object;
        } else {
            // Destroyed or about to be, but not yet counted out by InstanceDeleted. Forgetting the
            // member here keeps that later call from lowering the count a second time.
            Forget(slot);
            --e->made;
        }
    }
    if (!o) {
        // For a fixed entry of 3 with all 3 out, made is 3 and nothing is given; once one has been
        // deleted, made is 2 and a replacement is built.
        if (!e->settings.expand && e->made >= e->settings.size) return nullptr;
        o = Make(index, slot);
        e = &entries_[index];
    }
    // Recorded as spawned before SetActive, because OnEnable may already ask IsSpawned or despawn
    // this very object.
    Member& m = members_[slot];
    m.spawnedIndex = int32_t(e->spawned.size());
    ++m.serial;
    e->spawned.push_back(slot);

    o->SetParent(parent, false);  // still switched off: nothing runs yet
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    o->SetActive(true);
    if (e->settings.notify && o->activeSelf() && !o->IsBeingDestroyed()) Notify(*o, true);
    return o;
}

bool Pool::Despawn(GameObject* object) {
    if (!object || object->IsBeingDestroyed() || !root_) return false;
    Member* m = MemberOf(object);
    if (!m || m->spawnedIndex < 0) return false;
    uint32_t slot = object->poolSlot_;
    uint32_t entryIndex = m->entry;
    if (entries_[entryIndex].settings.notify) {
        Notify(*object, false);
        // The notice may have despawned or destroyed it already (or made instances, moving members).
        m = MemberOf(object);
        if (!m || m->spawnedIndex < 0 || object->IsBeingDestroyed()) return false;
    }
    Entry& e = entries_[entryIndex];
    size_t at = size_t(m->spawnedIndex);
    // Marked as waiting before the object is switched off, so a Despawn from OnDisable returns
    // false instead of listing the slot twice. The last slot fills the gap: removing position 0 of
    // [4, 7, 9] leaves [9, 7], and member 9 gets index 0.
    m->spawnedIndex = -1;
    e.spawned[at] = e.spawned.back();
    e.spawned.pop_back();
    if (at < e.spawned.size()) members_[e.spawned[at]].spawnedIndex = int32_t(at);

    // Listed as waiting only once it is off and back under the root, so a Spawn from OnDisable
    // cannot pick it up half-way.
    object->SetActive(false);
    object->SetParent(root_.Get(), false);
    e.waiting.push_back(slot);
    return true;
}

void Pool::Despawn(GameObject* object, float delay, TimeMode mode) {
    if (!object) return;
    const Member* m = MemberOf(object);
    if (!m || m->spawnedIndex < 0) return;
    if (delay <= 0) {
        Despawn(object);
        return;
    }
    bool unscaled = mode == TimeMode::Unscaled;
    double now = unscaled ? Time::unscaledTime() : Time::time();
    Registry& r = R();
    auto& queue = unscaled ? r.delayedUnscaled : r.delayedScaled;
    queue.Push(now + delay, {Ref<GameObject>(object), object->InstanceId(), m->serial});
}

void Pool::StepDelayed() {
    Registry& r = R();
    for (auto* queue : {&r.delayedScaled, &r.delayedUnscaled}) {
        double now = queue == &r.delayedUnscaled ? Time::unscaledTime() : Time::time();
        Delayed due;
        while (queue->PopDue(now, due)) {
            GameObject* o = due.object.Get();
            if (!o) continue;
            // Only the spawn the timer was set for: a respawned object keeps its new life.
            Pool* pool = PoolOf(o);
            if (!pool) continue;
            const Member* m = pool->MemberOf(o);
            if (m && m->id == due.id && m->spawnedIndex >= 0 && m->serial == due.serial) pool->Despawn(o);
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
    const Member* m = MemberOf(object);
    return m && m->spawnedIndex >= 0;
}

bool Pool::Contains(const GameObject* object) const {
    return object && MemberOf(object);
}

int Pool::SpawnedCount(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    if (!e) return 0;
    return int(std::count_if(e->spawned.begin(), e->spawned.end(),
                             [this](uint32_t slot) { return Alive(members_[slot]); }));
}

int Pool::WaitingCount(const Template& prefab) const {
    const Entry* e = FindEntry(prefab);
    if (!e) return 0;
    // Can be lower than waiting.size(), since slots of instances deleted while waiting stay listed
    // until Spawn reaches them.
    return int(std::count_if(e->waiting.begin(), e->waiting.end(),
                             [this](uint32_t slot) { return Alive(members_[slot]); }));
}

}  // namespace Engine
