#include "engine/Routine.h"

#include <algorithm>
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
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) { return {{Kind::EndOfFrame, 0, {}}}; }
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

struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Ref<Component> owner;
    bool hasOwner;
    bool stopped = false;
};

struct Delayed {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    float repeat;  // <= 0: once
    std::function<void()> fn;
    bool cancelled = false;
};

std::vector<Entry> entries;
std::vector<Delayed> delayed;
uint64_t nextId = 0;
int stepDepth = 0;  // > 0 while routines are being resumed: frames must not be destroyed then

void DestroyChain(Routine::Handle h) {
    if (!h) return;
    DestroyChain(h.promise().child);
    h.destroy();
}

bool Ready(const RoutineWait& w, bool endOfFrame) {
    switch (w.kind) {
        case Kind::None: return !endOfFrame;
        case Kind::NextFrame: return !endOfFrame && double(Time::frameCount()) > w.until;
        case Kind::EndOfFrame: return endOfFrame;
        case Kind::Seconds: return !endOfFrame && Time::time() >= w.until;
        case Kind::RealSeconds: return !endOfFrame && Time::realtimeSinceStartup() >= w.until;
        case Kind::Until: return !endOfFrame && w.predicate();
        case Kind::Child: return false;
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

bool OwnerGone(const Entry& e) {
    if (!e.hasOwner) return false;
    Component* c = e.owner.Get();
    return !c || !c->isActiveAndEnabled();
}

void Sweep() {
    std::erase_if(entries, [](Entry& e) {
        if (!e.stopped) return false;
        DestroyChain(e.handle);
        return true;
    });
}

void RunPass(bool endOfFrame) {
    ++stepDepth;
    size_t n = entries.size();  // routines started during the pass already ran their first part
    for (size_t i = 0; i < n; ++i) {
        if (entries[i].stopped) continue;
        if (OwnerGone(entries[i])) {
            entries[i].stopped = true;
            continue;
        }
        Routine::Handle h = entries[i].handle;
        if (Step(h, endOfFrame)) entries[i].stopped = true;
    }
    --stepDepth;
    if (stepDepth == 0) Sweep();
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    if (!id_) return false;
    for (auto& e : entries)
        if (e.id == id_) return !e.stopped;
    return false;
}

RoutineHandle Routines::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    ++stepDepth;
    h.resume();
    --stepDepth;
    Report(h);
    if (h.done()) {
        DestroyChain(h);
        return {};
    }
    uint64_t id = ++nextId;
    entries.push_back({id, h, Ref<Component>(owner), owner != nullptr});
    return RoutineHandle(id);
}

void Routines::Stop(const RoutineHandle& handle) {
    for (auto& e : entries)
        if (e.id == handle.id()) e.stopped = true;
    if (stepDepth == 0) Sweep();
}

void Routines::StopAll(const Component* owner) {
    for (auto& e : entries)
        if (e.hasOwner && (e.owner.Get() == owner || !e.owner)) e.stopped = true;
    if (stepDepth == 0) Sweep();
}

size_t Routines::RunningCount() {
    return std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; });
}

void Routines::Schedule(Component* owner, std::string_view name, float delay, float repeat,
                        std::function<void()> fn) {
    delayed.push_back({Ref<Component>(owner), owner, std::string(name), Time::time() + delay, repeat, std::move(fn)});
}

void Routines::Cancel(const Component* owner, std::string_view name) {
    for (auto& d : delayed)
        if (d.ownerKey == owner && (name.empty() || d.name == name)) d.cancelled = true;
}

bool Routines::IsScheduled(const Component* owner, std::string_view name) {
    for (auto& d : delayed)
        if (!d.cancelled && d.ownerKey == owner && (name.empty() || d.name == name)) return true;
    return false;
}

void Routines::StepFrame() {
    RunPass(false);

    size_t n = delayed.size();
    for (size_t i = 0; i < n; ++i) {
        Delayed& d = delayed[i];
        if (d.cancelled) continue;
        if (!d.owner) {
            d.cancelled = true;
            continue;
        }
        if (Time::time() < d.due) continue;
        if (d.repeat > 0)
            d.due += d.repeat;
        else
            d.cancelled = true;
        auto fn = d.fn;  // the call may schedule more and move the vector
        fn();
    }
    std::erase_if(delayed, [](const Delayed& d) { return d.cancelled; });
}

void Routines::StepEndOfFrame() { RunPass(true); }

void Routines::Reset() {
    for (auto& e : entries) e.stopped = true;
    Sweep();
    delayed.clear();
}

}  // namespace Engine
