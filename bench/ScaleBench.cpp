// Costs that must stay flat as the game grows: each case runs at 300 and at 3,000 objects and
// prints "per_object_ns", the measured time divided by the objects handled. The figure at 3,000
// should stay within 1.5x of the figure at 300. Removal orders are shuffled with a fixed seed, so
// the benchmarks measure the common case, not the best one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "Timing.h"
#include "engine/Application.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SharedVariable.h"
#include "engine/Template.h"
#include "engine/Trace.h"

namespace {

void Frame() {
    Engine::Runtime::Frame(1 / 60.0f);
}

// Adds processor time measured by hand; the benchmark's own timer runs over set-up as well.
struct Stopwatch {
    double ns = 0;
    uint64_t objects = 0;
    template <class F>
    void Time(uint64_t count, F&& f) {
        double start = Bench::ThreadNanoseconds();
        f();
        ns += Bench::ThreadNanoseconds() - start;
        objects += count;
    }
    void Report(benchmark::State& state) const {
        state.counters["per_object_ns"] = objects ? ns / double(objects) : 0;
    }
};

std::vector<size_t> Shuffled(size_t n, uint32_t seed = 7) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    return order;
}

// A component that keeps one routine running, as weapons and actors do. Its waits outlast the
// benchmark: routines resuming would add to some measured frames and not to others.
class Looper : public Engine::Component {
protected:
    void OnEnable() override { StartCoroutine(Loop()); }
    static Engine::Routine Loop() {
        for (;;) co_await Engine::WaitForSeconds(1e6f);
    }
};

std::vector<Engine::GameObject*> MakeLoopers(int64_t n) {
    std::vector<Engine::GameObject*> out;
    out.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        auto* o = Engine::GameObject::Create("looper");
        o->AddComponent<Looper>();
        out.push_back(o);
    }
    return out;
}

// A wave cleared: every object, each with a running routine, destroyed in one frame.
void BM_DestroyAllWithRoutines(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Stopwatch watch;
    for (auto _ : state) {
        auto objects = MakeLoopers(state.range(0));
        Frame();
        watch.Time(objects.size(), [&] {
            for (auto* o : objects) Engine::GameObject::Destroy(o);
            Frame();
        });
    }
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_DestroyAllWithRoutines)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// A steady fight: 10 destroyed and 10 created every frame among n live objects with routines. The
// frame's own cost grows with n (every Update runs), so a frame without churn is timed next to each
// churning one and taken away: what is left is the cost of the churn, per object churned. At 3,000
// the frame is large beside the churn, so the figure is the median of the differences: one frame
// slowed by the rest of the machine would move a mean a long way.
void BM_ChurnWithRoutines(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    auto objects = MakeLoopers(state.range(0));
    Frame();
    std::mt19937 random(3);
    constexpr int Churned = 20;
    std::vector<double> differences;
    for (auto _ : state) {
        Stopwatch churn, steady;
        churn.Time(Churned, [&] {
            for (int k = 0; k < Churned / 2; ++k) {
                size_t at = random() % objects.size();
                Engine::GameObject::Destroy(objects[at]);
                objects[at] = Engine::GameObject::Create("looper");
                objects[at]->AddComponent<Looper>();
            }
            Frame();
        });
        Frame();  // the new ones' Start
        steady.Time(Churned, [&] { Frame(); });
        differences.push_back(churn.ns - steady.ns);
    }
    state.counters["per_object_ns"] = std::max(0.0, Bench::Median(differences)) / Churned;
    Engine::Application::Shutdown();
}
BENCHMARK(BM_ChurnWithRoutines)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The same frame without churn, to take away from the one above.
void BM_SteadyFrameWithRoutines(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    auto objects = MakeLoopers(state.range(0));
    Frame();
    Stopwatch watch;
    uint64_t before = Bench::Allocations();
    for (auto _ : state) watch.Time(uint64_t(state.range(0)), [&] { Frame(); });
    state.counters["allocations_per_frame"] =
        double(Bench::Allocations() - before) / double(state.iterations());
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_SteadyFrameWithRoutines)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The radar's walk of the world's entities by index.
void BM_CollectionWalkByIndex(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Engine::GameObjectCollection collection;
    std::vector<Engine::GameObject*> objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objects.push_back(Engine::GameObject::Create("entity"));
        collection.Add(objects.back());
    }
    Stopwatch watch;
    for (auto _ : state) {
        watch.Time(uint64_t(state.range(0)), [&] {
            size_t found = 0;
            for (size_t i = 0; i < collection.Count(); ++i) found += collection[i] != nullptr;
            benchmark::DoNotOptimize(found);
        });
    }
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_CollectionWalkByIndex)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_CollectionAddThenRemoveShuffled(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Engine::GameObjectCollection collection;
    std::vector<Engine::GameObject*> objects;
    for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(Engine::GameObject::Create("entity"));
    auto order = Shuffled(objects.size());
    Stopwatch watch;
    for (auto _ : state) {
        watch.Time(objects.size(), [&] {
            for (auto* o : objects) collection.Add(o);
            for (size_t i : order) collection.Remove(objects[i]);
        });
    }
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_CollectionAddThenRemoveShuffled)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

struct Ping {
    int value = 0;
};
class PingListener : public Engine::EventListener<Ping> {
public:
    void OnBusEvent(const Ping& p) override { sum += p.value; }
    int sum = 0;
};

// Actors switching their listeners off and on (pooled actors despawned and spawned again), then
// one event delivered to all of them.
void BM_EventBusListenersOffAndOn(benchmark::State& state) {
    std::vector<PingListener> listeners(size_t(state.range(0)));
    for (auto& l : listeners) Engine::EventBus::AddListener<Ping>(&l);
    auto order = Shuffled(listeners.size());
    Stopwatch watch;
    for (auto _ : state) {
        watch.Time(listeners.size(), [&] {
            for (size_t i : order) Engine::EventBus::RemoveListener<Ping>(&listeners[i]);
            for (size_t i : order) Engine::EventBus::AddListener<Ping>(&listeners[i]);
            Engine::EventBus::Trigger(Ping{1});
        });
    }
    for (auto& l : listeners) Engine::EventBus::RemoveListener<Ping>(&l);
    watch.Report(state);
}
BENCHMARK(BM_EventBusListenersOffAndOn)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

const Engine::Template* BenchPrefab() {
    static const Engine::Template* prefab =
        Engine::Template::Register("ScaleBenchDrop", [](Engine::GameObject&, const Engine::TemplateData&) {});
    return prefab;
}

// Every pooled object out in the field returned to the pool in random order.
void BM_PoolDespawnShuffled(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    const Engine::Template* prefab = BenchPrefab();
    Engine::Pool* pool = Engine::Pool::Create("ScaleBench", {{prefab, int(state.range(0)), true, false}});
    std::vector<Engine::GameObject*> out(size_t(state.range(0)));
    auto order = Shuffled(out.size());
    Stopwatch watch;
    for (auto _ : state) {
        for (auto& o : out) o = pool->Spawn(*prefab);
        watch.Time(out.size(), [&] {
            for (size_t i : order) pool->Despawn(out[i]);
        });
    }
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_PoolDespawnShuffled)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Scene roots destroyed oldest first and in random order, applied in one frame.
void BM_DestroyRoots(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    bool shuffled = state.range(1) != 0;
    auto order = Shuffled(size_t(state.range(0)));
    Stopwatch watch;
    std::vector<Engine::GameObject*> objects(size_t(state.range(0)));
    for (auto _ : state) {
        for (auto& o : objects) o = Engine::GameObject::Create("root");
        Frame();
        watch.Time(objects.size(), [&] {
            for (size_t i = 0; i < objects.size(); ++i)
                Engine::GameObject::Destroy(objects[shuffled ? order[i] : i]);
            Frame();
        });
    }
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_DestroyRoots)
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Args({300, 1})
    ->Args({3000, 1})
    ->Unit(benchmark::kMicrosecond);

// Timed destroys all due in the same frame.
void BM_TimedDestroysDueTogether(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Stopwatch watch;
    std::vector<Engine::GameObject*> objects(size_t(state.range(0)));
    for (auto _ : state) {
        for (auto& o : objects) Engine::GameObject::Destroy(o = Engine::GameObject::Create("timed"), 0.01f);
        watch.Time(objects.size(), [&] { Frame(); });
    }
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_TimedDestroysDueTogether)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A trace line asked for while tracing is off: must cost next to nothing and allocate nothing.
void BM_TraceEventWhileOff(benchmark::State& state) {
    Engine::Trace::Close();
    std::string name = "Zombie-03";
    uint64_t before = Bench::Allocations();
    for (auto _ : state)
        Engine::Trace::Event("spawn",
                             {{"name", name}, {"x", 1.5f}, {"y", -2.0f}, {"team", "Enemies"}, {"level", 3}});
    state.counters["allocations_per_call"] =
        double(Bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_TraceEventWhileOff);

// Weapons firing every 0.1 s through a repeated delayed call: no allocation per frame.
class Firing : public Engine::Component {
public:
    int shots = 0;

protected:
    void OnEnable() override {
        // A capture larger than a small-buffer callback, as real weapons' are.
        std::array<double, 6> aim{};
        InvokeRepeating("Fire", 0.1f, 0.1f, [this, aim] { shots += 1 + int(aim[0]); });
    }
};

void BM_InvokeRepeatingFrame(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    for (int64_t i = 0; i < state.range(0); ++i) Engine::GameObject::Create("weapon")->AddComponent<Firing>();
    for (int i = 0; i < 30; ++i) Frame();
    Stopwatch watch;
    uint64_t before = Bench::Allocations();
    for (auto _ : state) watch.Time(uint64_t(state.range(0)), [&] { Frame(); });
    state.counters["allocations_per_frame"] =
        double(Bench::Allocations() - before) / double(state.iterations());
    watch.Report(state);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_InvokeRepeatingFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
