#include "engine/Runtime.h"

#include <algorithm>
#include <deque>

#include "engine/Asset.h"
#include "engine/DueQueue.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Engine {

namespace {

struct Hook {
    int id;  // 0 once removed; compacted outside a phase
    FramePhase phase;
    std::function<void()> fn;
};

// Everything the runtime keeps, built on first use: modules of any library may add hooks or create
// objects from static initialisers, whatever order the linker runs them in.
struct State {
    // The enabled components for each call a frame makes, in enabling order: only those whose
    // class has a version of it. Holes are nullptr until compacted.
    struct CallList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    CallList calls[Component::FrameCallCount];
    size_t enabledCount = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> startBatch, startWaiting;  // reused every frame
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<Ref<GameObject>> destroyObjectsBatch;
    std::vector<Ref<Component>> destroyComponentsBatch;
    DueQueue<Ref<GameObject>> timedDestroys;  // equal due times go in the order asked
    // A deque: a hook added while hooks run (a first use inside a frame) moves none of them.
    std::deque<Hook> hooks;
    int nextHookId = 0;
    int hookDepth = 0;
    std::vector<GameObject*> teardownStack;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Runtime::AddHook(FramePhase phase, std::function<void()> fn) {
    State& s = S();
    s.hooks.push_back({++s.nextHookId, phase, std::move(fn)});
    return s.nextHookId;
}

void Runtime::RemoveHook(int id) {
    State& s = S();
    for (auto& h : s.hooks)
        if (h.id == id) h.id = 0;
    if (s.hookDepth == 0) std::erase_if(s.hooks, [](const Hook& h) { return h.id == 0; });
}

void Runtime::RunHooks(FramePhase phase) {
    State& s = S();
    ++s.hookDepth;
    size_t n = s.hooks.size();
    for (size_t i = 0; i < n; ++i)
        if (s.hooks[i].id != 0 && s.hooks[i].phase == phase) s.hooks[i].fn();
    if (--s.hookDepth == 0) std::erase_if(s.hooks, [](const Hook& h) { return h.id == 0; });
}

size_t Runtime::EnabledComponentCount() {
    return S().enabledCount;
}

void Runtime::ComponentAttached(Component& c) {
    c.addedFrame_ = Time::frameCount();
    if (c.gameObject().activeInHierarchy()) Activate(c);
}

void Runtime::Activate(Component& c) {
    if (c.destroying_) return;
    if (!c.awakened_) {
        c.awakened_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enableDelivered_ && !c.destroying_ && c.gameObject().activeInHierarchy()) Enable(c);
}

void Runtime::Deactivate(Component& c) {
    if (c.enableDelivered_) Disable(c);
}

void Runtime::EnabledChanged(Component& c) {
    if (!c.gameObject().activeInHierarchy() || c.destroying_) return;
    if (c.enabled_ && !c.enableDelivered_) {
        if (!c.awakened_)
            Activate(c);
        else
            Enable(c);
    } else if (!c.enabled_ && c.enableDelivered_) {
        Disable(c);
    }
}

void Runtime::Enable(Component& c) {
    State& s = S();
    ++GameObject::hierarchyVersion_;
    c.enableDelivered_ = true;
    ++s.enabledCount;
    for (int call = 0; call < Component::FrameCallCount; ++call) {
        if (c.missingCalls_ & (1u << call)) continue;
        c.callIndex_[call] = static_cast<int32_t>(s.calls[call].items.size());
        s.calls[call].items.push_back(&c);
    }
    // Only enabled components wait for Start: the waiting instances of a pool cost nothing.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        s.pendingStart.emplace_back(&c);
    }
    c.OnEnable();
}

void Runtime::Disable(Component& c) {
    State& s = S();
    ++GameObject::hierarchyVersion_;
    c.enableDelivered_ = false;
    --s.enabledCount;
    for (int call = 0; call < Component::FrameCallCount; ++call) {
        if (c.callIndex_[call] < 0) continue;
        s.calls[call].items[size_t(c.callIndex_[call])] = nullptr;
        ++s.calls[call].holes;
        c.callIndex_[call] = -1;
    }
    Routines::StopAll(&c);
    c.OnDisable();
}

void Runtime::CompactEnabled() {
    State& s = S();
    for (int call = 0; call < Component::FrameCallCount; ++call) {
        State::CallList& list = s.calls[call];
        // Holes are skipped by every walk; closing them once they are a quarter of the list keeps
        // a few disables a frame from costing a walk of every enabled component.
        if (list.holes == 0 || list.holes * 4 < list.items.size()) continue;
        size_t w = 0;
        for (Component* c : list.items) {
            if (!c) continue;
            c->callIndex_[call] = static_cast<int32_t>(w);
            list.items[w++] = c;
        }
        list.items.resize(w);
        list.holes = 0;
    }
}

void Runtime::RunStarts() {
    State& s = S();
    if (s.pendingStart.empty()) return;
    uint64_t frame = Time::frameCount();
    // Start may add components; those wait for the next frame.
    s.startBatch.clear();
    s.startWaiting.clear();
    s.startBatch.swap(s.pendingStart);
    for (auto& ref : s.startBatch) {
        Component* c = ref.Get();
        if (!c || c->destroying_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            c->startQueued_ = false;  // queued again when it is next enabled
            continue;
        }
        if (c->addedFrame_ >= frame) {
            s.startWaiting.push_back(ref);
            continue;
        }
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
    s.startWaiting.insert(s.startWaiting.end(), s.pendingStart.begin(), s.pendingStart.end());
    s.pendingStart.swap(s.startWaiting);
}

// Components enabled during the walk wait for the next one. One found to have no version of the
// call leaves the list (unless the call tore it down: its place was emptied then).
template <class F>
void Runtime::CallEnabled(int call, F&& f) {
    State::CallList& list = S().calls[call];
    const uint8_t missing = uint8_t(1u << call);
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c || c->IsBeingDestroyed()) continue;
        f(*c);
        if ((c->missingCalls_ & missing) && list.items[i] == c) {
            list.items[i] = nullptr;
            ++list.holes;
            c->callIndex_[call] = -1;
        }
    }
}

void Runtime::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    RunHooks(FramePhase::Input);

    int steps = Time::TakeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        Time::BeginFixedStep();
        RunHooks(FramePhase::FixedStep);
        CallEnabled(Component::FixedUpdateCall, [](Component& c) { c.FixedUpdate(); });
        RunHooks(FramePhase::AfterFixed);
        Time::EndFixedStep();
    }

    RunStarts();
    CallEnabled(Component::UpdateCall, [](Component& c) {
        if (c.started_) c.Update();
    });
    Routines::StepFrame();
    RunHooks(FramePhase::Update);
    RunHooks(FramePhase::Tweens);
    CallEnabled(Component::LateUpdateCall, [](Component& c) {
        if (c.started_) c.LateUpdate();
    });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    Routines::StepEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    QueueDueTimedDestroys();
    ProcessDestroyQueue();
    SceneManager::ProcessPending();
    ProcessDestroyQueue();
    Resources::StepPending();
    CompactEnabled();
}

void Runtime::QueueDueTimedDestroys() {
    auto& due = S().timedDestroys;
    double now = Time::time();
    Ref<GameObject> ref;
    while (due.PopDue(now, ref))
        if (GameObject* o = ref.Get()) QueueDestroy(*o);
}

void Runtime::QueueDestroy(GameObject& object) {
    if (object.destroying_) return;
    object.MarkDestroying();
    S().destroyObjects.emplace_back(&object);
}

void Runtime::QueueDestroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    component.gameObject().poolablesKnown_ = false;
    S().destroyComponents.emplace_back(&component);
}

void Runtime::QueueDestroy(GameObject& object, float delay) {
    if (delay <= 0) return QueueDestroy(object);
    S().timedDestroys.Push(Time::time() + delay, Ref<GameObject>(&object));
}

// OnDisable for a whole tree, children first as the engine tears down from the leaves.
void Runtime::DeliverTeardown(GameObject& object) {
    for (size_t i = 0; i < object.childCount(); ++i) DeliverTeardown(*object.GetChild(i));
    for (size_t i = 0; i < object.componentCount(); ++i) Deactivate(*object.GetComponentAt(i));
}

void Runtime::DestroyTree(GameObject& object) {
    object.MarkDestroying();
    DeliverTeardown(object);
    // OnDestroy after every OnDisable of the tree. A stack of its own: OnDestroy may destroy more.
    std::vector<GameObject*> stack;
    stack.swap(S().teardownStack);
    stack.clear();
    stack.push_back(&object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            Routines::StopAll(c);
            Routines::Cancel(c, {});
            if (c->awakened_) c->OnDestroy();
            c->awakened_ = false;
        }
        for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
    }
    stack.swap(S().teardownStack);
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    // owned goes out of scope here: the tree and every handle to it are released.
}

void Runtime::ProcessDestroyQueue() {
    State& s = S();
    // Destroying may queue more (OnDestroy destroying another object): loop until empty.
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        auto comps = std::move(s.destroyComponentsBatch);
        comps.clear();
        comps.swap(s.destroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            Deactivate(*c);
            Routines::StopAll(c);
            Routines::Cancel(c, {});
            if (c->awakened_) c->OnDestroy();
            GameObject& owner = c->gameObject();
            auto& list = owner.components_;
            auto at = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (at != list.end()) list.erase(at);
        }
        comps.clear();
        if (s.destroyComponentsBatch.capacity() < comps.capacity())
            s.destroyComponentsBatch = std::move(comps);

        auto objects = std::move(s.destroyObjectsBatch);
        objects.clear();
        objects.swap(s.destroyObjects);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyTree(*o);
        objects.clear();
        if (s.destroyObjectsBatch.capacity() < objects.capacity()) s.destroyObjectsBatch = std::move(objects);
    }
}

void Runtime::Shutdown() {
    State& s = S();
    SceneManager::Reset();
    ProcessDestroyQueue();
    Routines::Reset();
    s.timedDestroys.Clear();
    s.pendingStart.clear();
    CompactEnabled();
}

}  // namespace Engine
