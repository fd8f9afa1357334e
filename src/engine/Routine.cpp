#include "engine/Routine.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DueQueue.h"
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

// A started routine, in a slot that is reused once the routine has stopped and its frame is gone.
// Ids ascend in start order and are never reused: a handle, or any list naming a routine, names it
// by slot and id, and a slot whose id differs holds another routine.
struct Entry {
    uint64_t id = 0;         // 0 while the slot is free
    Routine::Handle handle;  // empty once its frame is destroyed
    Ref<Component> owner;
    bool hasOwner = false;
    bool stopped = false;
    bool parked = false;      // waiting on a clock, in one of the clock queues:
    bool onRealTime = false;  // that of real time (else scaled time)
    double until = 0;         // for the clock to reach
};

struct EntryKey {
    uint64_t id = 0;
    uint32_t slot = 0;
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
    std::vector<Entry> entries;  // by slot
    std::vector<uint32_t> freeEntries;
    // Which routines a pass looks at: those whose wait must be asked every pass (a frame, the end
    // of the frame, a condition), in start order; those waiting for scaled or real time wait in a
    // queue and cost nothing until their time comes.
    std::vector<EntryKey> polled;
    DueQueue<EntryKey> onTime, onRealTime;
    size_t staleParked = 0;                     // queue items whose routine has stopped
    std::vector<EntryKey> passBatch, passKept;  // reused every pass
    std::vector<uint32_t> framesToDestroy;      // entries stopped while routines were being resumed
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

// A slot of items freed before, or a new one at their end.
template <class Items>
uint32_t TakeSlot(Items& items, std::vector<uint32_t>& free) {
    if (free.empty()) {
        items.emplace_back();
        return uint32_t(items.size() - 1);
    }
    const uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

// The routine a key names while it runs, else nullptr.
Entry* Running(EntryKey key) {
    auto& entries = S().entries;
    if (key.slot >= entries.size()) return nullptr;
    Entry& e = entries[key.slot];
    return e.id == key.id && !e.stopped ? &e : nullptr;
}

// Frees a stopped routine's slot once its frame is gone.
void Release(uint32_t slot) {
    State& s = S();
    Entry& e = s.entries[slot];
    e.id = 0;
    e.owner.Reset();
    e.hasOwner = e.stopped = e.parked = false;
    s.freeEntries.push_back(slot);
}

}  // namespace

// Stops the routine in a slot: it leaves its owner's list at once; its frame is destroyed (and the
// slot freed) now, or at the end of the pass when routines are being resumed.
void Routines::StopEntry(size_t index) {
    State& s = S();
    const auto slot = uint32_t(index);
    Entry& e = s.entries[slot];
    if (e.id == 0 || e.stopped) return;
    e.stopped = true;
    --s.running;
    if (e.parked) ++s.staleParked;
    if (e.hasOwner)
        if (Component* c = e.owner.Get()) EraseValue(c->routineSlots_, slot);
    if (s.stepDepth != 0) {
        s.framesToDestroy.push_back(slot);
        return;
    }
    DestroyChain(std::exchange(e.handle, {}));  // e may move from here on
    Release(slot);
}

namespace {

void Sweep() {
    State& s = S();
    if (s.stepDepth != 0) return;
    // Destroying a frame runs its locals' destructors, which may start routines: index, not iterate.
    while (!s.framesToDestroy.empty()) {
        const uint32_t slot = s.framesToDestroy.back();
        s.framesToDestroy.pop_back();
        DestroyChain(std::exchange(s.entries[slot].handle, {}));
        Release(slot);
    }
    // Routines stopped while waiting leave their queue items behind (a wave destroyed while its
    // weapons wait out a reload); the queues are made again from the waiting routines once those
    // items are half of them.
    if (s.staleParked < 64 || s.staleParked * 2 < s.onTime.size() + s.onRealTime.size()) return;
    s.onTime.Clear();
    s.onRealTime.Clear();
    for (uint32_t slot = 0; slot < s.entries.size(); ++slot)
        if (const Entry& e = s.entries[slot]; e.id && e.parked && !e.stopped)
            (e.onRealTime ? s.onRealTime : s.onTime).Push(e.until, {e.id, slot});
    s.staleParked = 0;
}

// The wait that decides when a routine goes on: its own, or the innermost routine's it waits for.
const RoutineWait& InnermostWait(Routine::Handle h) {
    while (h.promise().wait.kind == Kind::Child) h = h.promise().child;
    return h.promise().wait;
}

// Files a routine that has just run up to a wait: in a clock's queue, or among those asked every
// pass (appended to polled, which must stay in start order).
void Place(uint32_t slot, std::vector<EntryKey>& polled) {
    State& s = S();
    Entry& e = s.entries[slot];
    const RoutineWait& w = InnermostWait(e.handle);
    DueQueue<EntryKey>* queue = w.kind == Kind::Seconds       ? &s.onTime
                                : w.kind == Kind::RealSeconds ? &s.onRealTime
                                                              : nullptr;
    e.parked = queue != nullptr;
    if (!queue) {
        polled.push_back({e.id, slot});
        return;
    }
    e.onRealTime = queue == &s.onRealTime;
    e.until = w.until;
    queue->Push(w.until, {e.id, slot});
}

// Moves the routines whose clock has reached their time from a queue into the pass's batch (in due
// order; the pass puts them in start order).
void TakeDue(DueQueue<EntryKey>& queue, double now, std::vector<EntryKey>& batch) {
    State& s = S();
    for (EntryKey key; queue.PopDue(now, key);) {
        if (Running(key))
            batch.push_back(key);
        else if (s.staleParked)
            --s.staleParked;
    }
}

bool OwnerGone(const Entry& e) {
    if (!e.hasOwner) return false;
    Component* c = e.owner.Get();
    return !c || !c->isActiveAndEnabled();
}

}  // namespace

// A pass resumes, in start order, the routines whose wait is over: it asks those waiting for a
// frame, the end of the frame or a condition, and takes from the clocks' queues those whose time
// has come (a clock's wait is never over at the end of a frame). Routines started during the pass
// already ran their first part and wait for the next one.
void Routines::RunPass(bool endOfFrame) {
    State& s = S();
    ++s.stepDepth;
    std::vector<EntryKey>& batch = s.passBatch;
    batch.clear();
    batch.swap(s.polled);  // polled now gathers the routines started during the pass
    if (!endOfFrame) {
        const auto asked = std::ptrdiff_t(batch.size());
        TakeDue(s.onTime, Time::time(), batch);
        TakeDue(s.onRealTime, Time::realtimeSinceStartup(), batch);
        auto started = [](const EntryKey& a, const EntryKey& b) { return a.id < b.id; };
        std::sort(batch.begin() + asked, batch.end(), started);
        std::inplace_merge(batch.begin(), batch.begin() + asked, batch.end(), started);
    }
    std::vector<EntryKey>& kept = s.passKept;
    kept.clear();
    for (const EntryKey key : batch) {
        Entry* e = Running(key);
        if (!e) continue;
        e->parked = false;
        // Routines started on the way may move the entries: by slot from here on.
        if (OwnerGone(*e) || Step(e->handle, endOfFrame)) {
            StopEntry(key.slot);
            continue;
        }
        if (Running(key)) Place(key.slot, kept);
    }
    // Every routine kept was started before those started during the pass.
    kept.insert(kept.end(), s.polled.begin(), s.polled.end());
    s.polled.swap(kept);
    --s.stepDepth;
    Sweep();
}

bool RoutineHandle::IsRunning() const {
    return id_ && Running({id_, slot_});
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
    const uint32_t slot = TakeSlot(s.entries, s.freeEntries);
    const uint64_t id = ++s.nextId;
    Entry& e = s.entries[slot];
    e.id = id;
    e.handle = h;
    e.owner.Reset(owner);
    e.hasOwner = owner != nullptr;
    ++s.running;
    if (owner) owner->routineSlots_.push_back(slot);
    // One whose owner is not running is asked at the next pass, which stops it.
    if (owner && !owner->isActiveAndEnabled())
        s.polled.push_back({id, slot});
    else
        Place(slot, s.polled);
    return RoutineHandle(id, slot);
}

void Routines::Stop(const RoutineHandle& handle) {
    if (handle && Running({handle.id(), handle.slot()})) StopEntry(handle.slot());
}

void Routines::StopAll(Component* owner) {
    if (!owner) return;
    // Each stop takes its slot off the owner's list; a destructor run on the way may start another.
    auto& slots = owner->routineSlots_;
    while (!slots.empty()) {
        const Entry& e = S().entries[slots.back()];
        if (e.id && !e.stopped && e.owner.Get() == owner)
            StopEntry(slots.back());
        else
            slots.pop_back();  // not this owner's running routine (never expected)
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
    const uint32_t slot = TakeSlot(s.slots, s.freeSlots);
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
    s.polled.clear();
    s.onTime.Clear();
    s.onRealTime.Clear();
    s.staleParked = 0;
}

}  // namespace Engine
