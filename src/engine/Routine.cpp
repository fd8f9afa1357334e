#include "engine/Routine.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

using Kind = RoutineWait::Kind;

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {{Kind::NextFrame, double(Time::frameCount()), {}}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {{Kind::EndOfFrame, 0, {}}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    return {{Kind::Seconds, Time::time() + w.seconds, {}}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {{Kind::RealSeconds, Time::realtimeSinceStartup() + w.seconds, {}}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return {{Kind::Until, 0, std::move(w.predicate)}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    return {{Kind::Until, 0, [p = std::move(w.predicate)] { return !p(); }}};
}

namespace {

void Report(Routine::Handle h) {
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("routine stopped by an exception: ", e.what());
        } catch (...) {
            Log::Error("routine stopped by an unknown exception");
        }
    }
}

}  // namespace

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // The child runs at once up to its first wait, as if its body were written inline.
    child.resume();
    Report(child);
    if (child.done()) {
        child.destroy();
        child = {};
        return false;
    }
    parent.promise().wait = {Kind::Child, 0, {}};
    parent.promise().child = std::exchange(child, {});
    return true;
}

namespace {

// A started routine. Entries stay in start order (their ids ascend), so a handle is found by binary
// search; a stopped entry is a tombstone until the end of the pass, when the list is compacted once.
struct Entry {
    uint64_t id;
    Routine::Handle handle;  // empty once its frame is destroyed
    Ref<Component> owner;
    bool hasOwner;
    bool stopped = false;
};

// A delayed call. Slots live in a deque (a call that schedules more moves nothing) and are reused;
// the heap holds (due, sequence, slot) and an item whose sequence no longer matches its slot is stale.
struct Delayed {
    Ref<Component> owner;
    std::string name;
    double due = 0;
    float repeat = 0;  // <= 0: once
    std::function<void()> fn;
    uint64_t seq = 0;
    bool live = false;
    bool firing = false;
};

struct HeapItem {
    double due;
    uint64_t seq;
    uint32_t slot;
    // std::push_heap keeps the largest first: the earliest due, then the earliest scheduled, wins.
    bool operator<(const HeapItem& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

struct State {
    std::vector<Entry> entries;
    size_t stoppedCount = 0;              // tombstones in entries
    std::vector<size_t> framesToDestroy;  // entries stopped while routines were being resumed
    size_t running = 0;
    uint64_t nextId = 0;
    int stepDepth = 0;  // > 0 while routines are being resumed: frames must not be destroyed then

    std::deque<Delayed> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<HeapItem> heap;
    std::vector<HeapItem> requeue;  // reused every frame
    size_t staleInHeap = 0;
    uint64_t nextSeq = 0;
};

// Built on first use: components may start routines from static initialisers of other files.
State& S() {
    static State state;
    return state;
}

void DestroyChain(Routine::Handle h) {
    if (!h) return;
    DestroyChain(h.promise().child);
    h.destroy();
}

bool Ready(const RoutineWait& w, bool endOfFrame) {
    switch (w.kind) {
        case Kind::None:
            return !endOfFrame;
        case Kind::NextFrame:
            return !endOfFrame && double(Time::frameCount()) > w.until;
        case Kind::EndOfFrame:
            return endOfFrame;
        case Kind::Seconds:
            return !endOfFrame && Time::time() >= w.until;
        case Kind::RealSeconds:
            return !endOfFrame && Time::realtimeSinceStartup() >= w.until;
        case Kind::Until:
            return !endOfFrame && w.predicate();
        case Kind::Child:
            return false;
    }
    return false;
}

// Resumes the innermost routine of the chain when its wait is over; true when h has finished.
bool Step(Routine::Handle h, bool endOfFrame) {
    auto& p = h.promise();
    if (p.wait.kind == Kind::Child) {
        if (!Step(p.child, endOfFrame)) return false;
        p.child.destroy();
        p.child = {};
    } else if (!Ready(p.wait, endOfFrame)) {
        return false;
    }
    p.wait = {};
    h.resume();
    Report(h);
    return h.done();
}

template <class V, class T>
void EraseValue(V& list, T value) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == value) {
            list[i] = list.back();
            list.pop_back();
            return;
        }
}

Entry* FindEntry(uint64_t id) {
    auto& entries = S().entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& e, uint64_t key) { return e.id < key; });
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

// Stops entry i: it leaves its owner's list at once; its frame is destroyed now, or at the end of
// the pass when routines are being resumed.
void Routines::StopEntry(size_t index) {
    State& s = S();
    Entry& e = s.entries[index];
    if (e.stopped) return;
    e.stopped = true;
    --s.running;
    ++s.stoppedCount;
    if (e.hasOwner)
        if (Component* c = e.owner.Get()) EraseValue(c->routineIds_, e.id);
    if (s.stepDepth == 0)
        DestroyChain(std::exchange(e.handle, {}));  // e may move from here on
    else
        s.framesToDestroy.push_back(index);
}

namespace {

void Sweep() {
    State& s = S();
    if (s.stepDepth != 0) return;
    // Destroying a frame runs its locals' destructors, which may start routines: index, not iterate.
    while (!s.framesToDestroy.empty()) {
        size_t i = s.framesToDestroy.back();
        s.framesToDestroy.pop_back();
        if (i < s.entries.size() && s.entries[i].handle) DestroyChain(std::exchange(s.entries[i].handle, {}));
    }
    // Tombstones are closed once they are a quarter of the list: a few stops a frame cost no walk.
    if (s.stoppedCount == 0 || s.stoppedCount * 4 < s.entries.size()) return;
    std::erase_if(s.entries, [](const Entry& e) { return e.stopped; });
    s.stoppedCount = 0;
}

bool OwnerGone(const Entry& e) {
    if (!e.hasOwner) return false;
    Component* c = e.owner.Get();
    return !c || !c->isActiveAndEnabled();
}

}  // namespace

void Routines::RunPass(bool endOfFrame) {
    State& s = S();
    ++s.stepDepth;
    size_t n = s.entries.size();  // routines started during the pass already ran their first part
    for (size_t i = 0; i < n; ++i) {
        if (s.entries[i].stopped) continue;
        if (OwnerGone(s.entries[i])) {
            StopEntry(i);
            continue;
        }
        Routine::Handle h = s.entries[i].handle;
        if (Step(h, endOfFrame)) StopEntry(i);
    }
    --s.stepDepth;
    Sweep();
}

bool RoutineHandle::IsRunning() const {
    if (!id_) return false;
    const Entry* e = FindEntry(id_);
    return e && !e->stopped;
}

RoutineHandle Routines::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    State& s = S();
    ++s.stepDepth;
    h.resume();
    --s.stepDepth;
    Report(h);
    if (h.done()) {
        DestroyChain(h);
        return {};
    }
    uint64_t id = ++s.nextId;
    s.entries.push_back({id, h, Ref<Component>(owner), owner != nullptr});
    ++s.running;
    if (owner) owner->routineIds_.push_back(id);
    return RoutineHandle(id);
}

void Routines::Stop(const RoutineHandle& handle) {
    if (!handle) return;
    if (Entry* e = FindEntry(handle.id())) StopEntry(size_t(e - S().entries.data()));
    // The tombstone stays until the end of the next pass: stopping many costs one compaction.
}

void Routines::StopAll(Component* owner) {
    if (!owner || owner->routineIds_.empty()) return;
    // Each stop takes its id off the owner's list; a destructor run on the way may start another.
    while (!owner->routineIds_.empty()) {
        uint64_t id = owner->routineIds_.back();
        if (Entry* e = FindEntry(id))
            StopEntry(size_t(e - S().entries.data()));
        else
            owner->routineIds_.pop_back();
    }
}

size_t Routines::RunningCount() {
    return S().running;
}

// ---- delayed calls ----

void Routines::FreeSlot(uint32_t slot) {
    State& s = S();
    Delayed& d = s.slots[slot];
    if (d.live)
        if (Component* c = d.owner.Get()) EraseValue(c->invokeSlots_, slot);
    d.live = false;
    d.firing = false;
    d.owner.Reset();
    d.name.clear();
    ++d.seq;  // its heap item, if any, is stale from now on
    s.freeSlots.push_back(slot);
    std::function<void()> fn = std::move(d.fn);  // its captures are released last, outside the slot
    d.fn = nullptr;
}

namespace {

void PushHeap(const HeapItem& item) {
    auto& heap = S().heap;
    heap.push_back(item);
    std::push_heap(heap.begin(), heap.end());
}

bool Stale(const HeapItem& item) {
    const Delayed& d = S().slots[item.slot];
    return d.seq != item.seq || !d.live;
}

// Cancelled calls leave stale items behind; rebuild once they are the larger part of the heap.
void TrimHeap() {
    State& s = S();
    if (s.staleInHeap < 64 || s.staleInHeap * 2 < s.heap.size()) return;
    std::erase_if(s.heap, Stale);
    std::make_heap(s.heap.begin(), s.heap.end());
    s.staleInHeap = 0;
}

}  // namespace

void Routines::Schedule(Component* owner, std::string_view name, float delay, float repeat,
                        std::function<void()> fn) {
    if (!owner || !fn) return;
    State& s = S();
    uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = uint32_t(s.slots.size());
        s.slots.emplace_back();
    }
    Delayed& d = s.slots[slot];
    d.owner.Reset(owner);
    d.name.assign(name);
    d.due = Time::time() + delay;
    d.repeat = repeat;
    d.fn = std::move(fn);
    d.seq = ++s.nextSeq;
    d.live = true;
    d.firing = false;
    owner->invokeSlots_.push_back(slot);
    PushHeap({d.due, d.seq, slot});
}

void Routines::Cancel(Component* owner, std::string_view name) {
    if (!owner) return;
    State& s = S();
    auto& list = owner->invokeSlots_;
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a released capture cancelled others on the way
        uint32_t slot = list[i];
        Delayed& d = s.slots[slot];
        if (!name.empty() && d.name != name) continue;
        if (d.firing) {
            // Its own call is running: it is freed when the call returns.
            d.live = false;
            EraseValue(list, slot);
        } else {
            ++s.staleInHeap;
            FreeSlot(slot);
        }
    }
    TrimHeap();
}

bool Routines::IsScheduled(const Component* owner, std::string_view name) {
    if (!owner) return false;
    State& s = S();
    for (uint32_t slot : owner->invokeSlots_)
        if (name.empty() || s.slots[slot].name == name) return true;
    return false;
}

void Routines::StepFrame() {
    RunPass(false);

    State& s = S();
    double now = Time::time();
    uint64_t lastSeq = s.nextSeq;  // calls scheduled during this step first run next frame
    s.requeue.clear();
    while (!s.heap.empty() && s.heap.front().due <= now) {
        std::pop_heap(s.heap.begin(), s.heap.end());
        HeapItem item = s.heap.back();
        s.heap.pop_back();
        if (Stale(item)) {
            if (s.staleInHeap) --s.staleInHeap;
            continue;
        }
        if (item.seq > lastSeq) {
            s.requeue.push_back(item);
            continue;
        }
        Delayed& d = s.slots[item.slot];
        if (!d.owner) {
            FreeSlot(item.slot);
            continue;
        }
        bool repeating = d.repeat > 0;
        if (!repeating) {
            // A single call is no longer pending while it runs.
            if (Component* c = d.owner.Get()) EraseValue(c->invokeSlots_, item.slot);
            d.live = false;
        }
        d.firing = true;
        d.fn();  // the slot stays where it is: the deque moves nothing when calls are scheduled
        Delayed& after = s.slots[item.slot];
        after.firing = false;
        if (!repeating || !after.live) {
            after.live = false;
            FreeSlot(item.slot);
            continue;
        }
        after.due += after.repeat;
        after.seq = ++s.nextSeq;
        s.requeue.push_back({after.due, after.seq, item.slot});
    }
    for (const HeapItem& item : s.requeue) PushHeap(item);
    s.requeue.clear();
}

void Routines::StepEndOfFrame() {
    RunPass(true);
}

void Routines::Reset() {
    State& s = S();
    for (size_t i = 0; i < s.entries.size(); ++i) StopEntry(i);
    Sweep();
    for (size_t slot = 0; slot < s.slots.size(); ++slot)
        if (s.slots[slot].live) FreeSlot(uint32_t(slot));
    s.slots.clear();
    s.freeSlots.clear();
    s.heap.clear();
    s.staleInHeap = 0;
}

}  // namespace Engine
