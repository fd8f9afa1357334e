#include "engine/Runtime.h"

#include <algorithm>
#include <deque>

#include "engine/Asset.h"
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

std::vector<Component*> enabledList;  // in enabling order; holes are nullptr until compacted
size_t enabledHoles = 0;
std::vector<Ref<Component>> pendingStart;
std::vector<Ref<Component>> startBatch, startWaiting;  // reused every frame
std::vector<Ref<GameObject>> destroyObjects;
std::vector<Ref<Component>> destroyComponents;
struct TimedDestroy {
    Ref<GameObject> object;
    double due;
};
std::vector<TimedDestroy> timedDestroys;
// A deque: a hook added while hooks run (a first use inside a frame) moves none of them.
std::deque<Hook> hooks;
int nextHookId = 0;
int hookDepth = 0;

}  // namespace

int Runtime::AddHook(FramePhase phase, std::function<void()> fn) {
    hooks.push_back({++nextHookId, phase, std::move(fn)});
    return nextHookId;
}

void Runtime::RemoveHook(int id) {
    for (auto& h : hooks)
        if (h.id == id) h.id = 0;
    if (hookDepth == 0) std::erase_if(hooks, [](const Hook& h) { return h.id == 0; });
}

void Runtime::RunHooks(FramePhase phase) {
    ++hookDepth;
    size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i)
        if (hooks[i].id != 0 && hooks[i].phase == phase) hooks[i].fn();
    if (--hookDepth == 0) std::erase_if(hooks, [](const Hook& h) { return h.id == 0; });
}

size_t Runtime::EnabledComponentCount() { return enabledList.size() - enabledHoles; }

void Runtime::ComponentAttached(Component& c) {
    c.addedFrame_ = Time::frameCount();
    pendingStart.emplace_back(&c);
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
        if (!c.awakened_) Activate(c);
        else Enable(c);
    } else if (!c.enabled_ && c.enableDelivered_) {
        Disable(c);
    }
}

void Runtime::Enable(Component& c) {
    c.enableDelivered_ = true;
    c.updateIndex_ = static_cast<int32_t>(enabledList.size());
    enabledList.push_back(&c);
    c.OnEnable();
}

void Runtime::Disable(Component& c) {
    c.enableDelivered_ = false;
    if (c.updateIndex_ >= 0) {
        enabledList[c.updateIndex_] = nullptr;
        ++enabledHoles;
        c.updateIndex_ = -1;
    }
    Routines::StopAll(&c);
    c.OnDisable();
}

void Runtime::CompactEnabled() {
    if (enabledHoles == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < enabledList.size(); ++r) {
        if (Component* c = enabledList[r]) {
            c->updateIndex_ = static_cast<int32_t>(w);
            enabledList[w++] = c;
        }
    }
    enabledList.resize(w);
    enabledHoles = 0;
}

void Runtime::RunStarts() {
    if (pendingStart.empty()) return;
    uint64_t frame = Time::frameCount();
    // Start may add components; those wait for the next frame.
    startBatch.clear();
    startWaiting.clear();
    startBatch.swap(pendingStart);
    for (auto& ref : startBatch) {
        Component* c = ref.Get();
        if (!c || c->destroying_ || c->started_) continue;
        if (c->addedFrame_ >= frame || !c->isActiveAndEnabled()) {
            startWaiting.push_back(ref);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    startWaiting.insert(startWaiting.end(), pendingStart.begin(), pendingStart.end());
    pendingStart.swap(startWaiting);
}

namespace {
template <class F>
void ForEachEnabled(F&& call) {
    size_t n = enabledList.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = enabledList[i];
        if (c && !c->IsBeingDestroyed()) call(*c);
    }
}
}  // namespace

void Runtime::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    RunHooks(FramePhase::Input);

    int steps = Time::TakeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        Time::BeginFixedStep();
        RunHooks(FramePhase::FixedStep);
        ForEachEnabled([](Component& c) { c.FixedUpdate(); });
        RunHooks(FramePhase::AfterFixed);
        Time::EndFixedStep();
    }

    RunStarts();
    ForEachEnabled([](Component& c) {
        if (c.started_) c.Update();
    });
    Routines::StepFrame();
    RunHooks(FramePhase::Update);
    RunHooks(FramePhase::Tweens);
    ForEachEnabled([](Component& c) {
        if (c.started_) c.LateUpdate();
    });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    Routines::StepEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    for (size_t i = 0; i < timedDestroys.size();) {
        if (Time::time() >= timedDestroys[i].due) {
            if (GameObject* o = timedDestroys[i].object.Get()) QueueDestroy(*o);
            timedDestroys.erase(timedDestroys.begin() + long(i));
        } else {
            ++i;
        }
    }
    ProcessDestroyQueue();
    SceneManager::ProcessPending();
    ProcessDestroyQueue();
    Resources::StepPending();
    CompactEnabled();
}

void Runtime::QueueDestroy(GameObject& object) {
    if (object.destroying_) return;
    object.MarkDestroying();
    destroyObjects.emplace_back(&object);
}

void Runtime::QueueDestroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    destroyComponents.emplace_back(&component);
}

void Runtime::QueueDestroy(GameObject& object, float delay) {
    if (delay <= 0) return QueueDestroy(object);
    timedDestroys.push_back({Ref<GameObject>(&object), Time::time() + delay});
}

namespace {
// OnDisable and OnDestroy for a whole tree, children first as the engine tears down from the leaves.
void DeliverTeardown(GameObject& object) {
    for (size_t i = 0; i < object.childCount(); ++i) DeliverTeardown(*object.GetChild(i));
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        Runtime::Deactivate(*c);
    }
}
}  // namespace

void Runtime::DestroyTree(GameObject& object) {
    object.MarkDestroying();
    DeliverTeardown(object);
    // OnDestroy after every OnDisable of the tree.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            Routines::StopAll(c.get());
            Routines::Cancel(c.get(), {});
            if (c->awakened_) c->OnDestroy();
            c->awakened_ = false;
        }
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    // owned goes out of scope here: the tree and every handle to it are released.
}

void Runtime::ProcessDestroyQueue() {
    // Destroying may queue more (OnDestroy destroying another object): loop until empty.
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            Deactivate(*c);
            Routines::StopAll(c);
            Routines::Cancel(c, {});
            if (c->awakened_) c->OnDestroy();
            GameObject& owner = c->gameObject();
            std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyTree(*o);
    }
}

void Runtime::Shutdown() {
    SceneManager::Reset();
    ProcessDestroyQueue();
    Routines::Reset();
    timedDestroys.clear();
    pendingStart.clear();
    CompactEnabled();
}

}  // namespace Engine
