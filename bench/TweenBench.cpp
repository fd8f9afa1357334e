// The tween engine's cost: one frame with thousands of live tweens, and tweens made and killed in
// bulk once the engine is warm. "allocs" counts heap allocations per timed iteration (0 expected).

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace {

// Every object moves and scales endlessly; a quarter of them also run a value tween and a
// looping sequence with a callback, as waves and HUD counters do.
void BM_FrameWithLiveTweens(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    const int64_t count = state.range(0);
    std::vector<float> values(size_t(count), 0.0f);
    int calls = 0;
    int64_t made = 0;
    for (int64_t i = 0; made < count; ++i) {
        Engine::GameObject* o = Engine::GameObject::Create("mover");
        Engine::Tween::Move(o->transform(), {float(i % 50), 3}, 1 + float(i % 7) * 0.1f)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        ++made;
        if (i % 4 == 0 && made < count) {
            float* v = &values[size_t(made)];
            Engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.7f)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetUnscaled();
            ++made;
        }
        if (i % 4 == 1 && made < count) {
            Engine::TweenHandle s = Engine::Tween::Sequence().SetId("SpawnEnemy").SetLoops(-1);
            s.AppendCallback([&calls] { ++calls; }).AppendInterval(0.5f);
            ++made;
        }
    }
    Engine::Runtime::Frame(1 / 60.0f);
    uint64_t before = Bench::Allocations();
    for (auto _ : state) Engine::Runtime::Frame(1 / 60.0f);
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = double(Engine::Tween::ActiveCount());
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(calls);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_FrameWithLiveTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Making and killing tweens reuses pooled tween objects: a warm engine allocates nothing.
void BM_MakeAndKillTweens(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    const int64_t count = state.range(0);
    Engine::GameObject* o = Engine::GameObject::Create("mover");
    auto round = [&] {
        for (int64_t i = 0; i < count; ++i)
            Engine::Tween::Move(o->transform(), {1, 1}, 0.5f).SetId("Effect").SetEase(Engine::Ease::OutBack);
        Engine::Runtime::Frame(1 / 60.0f);
        Engine::Tween::Kill("Effect");
        Engine::Runtime::Frame(1 / 60.0f);  // killed slots return to the pool after a step
    };
    round();
    uint64_t before = Bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_MakeAndKillTweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
