// Pooling's cost: spawning and despawning ten thousand pooled objects once the pool is warm, and
// the frame that follows.
// "allocs" counts heap allocations per timed iteration (0 expected).

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Runtime.h"

namespace {

class Projectile : public Engine::Component, public Engine::IPoolable {
public:
    int lives = 0;
    void OnSpawned() override { lives = 3; }
    void OnDespawned() override { lives = 0; }
};

ENGINE_TEMPLATE("PoolBenchProjectile", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Projectile>();
});

void BM_SpawnDespawnPooled(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    const int64_t count = state.range(0);
    const Engine::Template* prefab = Engine::Template::Find("PoolBenchProjectile");
    Engine::Pool* pool = Engine::Pool::Create("Bullets", {{prefab, int(count)}});
    std::vector<Engine::GameObject*> out;
    out.reserve(size_t(count));
    auto round = [&] {
        for (int64_t i = 0; i < count; ++i) out.push_back(pool->Spawn(*prefab, {float(i % 100), 0}, 0));
        // Newest first, as projectiles that hit at once come back.
        for (size_t i = out.size(); i-- > 0;) pool->Despawn(out[i]);
        out.clear();
        Engine::Runtime::Frame(1 / 60.0f);  // the frame's end compacts the runtime's lists
    };
    // Warm: every instance has been out over a frame once (its Start has run, as in play).
    for (int64_t i = 0; i < count; ++i) out.push_back(pool->Spawn(*prefab));
    Engine::Runtime::Frame(1 / 60.0f);
    for (Engine::GameObject* o : out) pool->Despawn(o);
    out.clear();
    round();
    uint64_t before = Bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count * 2);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_SpawnDespawnPooled)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
