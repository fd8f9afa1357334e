// The sound manager's cost per hit: a hundred one-shot effects of one group played by name in one
// frame, with the effect pool warm, and the frame after (their return is a heap pop, not a scan).
// "allocs" counts heap allocations per timed iteration (0 expected).
//
// Then enemies dying with their death sound: every one of 300 or 3,000 healths dies in one frame
// and its death chain plays "monster_die" (found by name, no walk over the actors), then revives;
// the cost per death should stay the same at both sizes.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "audio/AudioDatabase.h"
#include "audio/QMXSoundManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "run/damage/Health.h"

namespace {

void BM_PlayEffectGroup(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    auto* manager =
        Engine::GameObject::Create("QMXSoundManager")->AddComponent<QMX::Audio::QMXSoundManager>();
    const int64_t count = state.range(0);
    const std::string group = "weapon_pistol_cast", label;  // as authored actions hold them
    // Each round's effects have ended before the next starts, so every play takes an idle source.
    auto round = [&] {
        for (int64_t i = 0; i < count; ++i) manager->PlaySound(group, false, nullptr, label);
        for (int f = 0; f < 10; ++f) Engine::Runtime::Frame(1 / 60.0f);
    };
    round();
    round();
    uint64_t before = Bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_PlayEffectGroup)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_EnemyDeathsWithTheirSound(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Engine::GameObject::Create("QMXSoundManager")->AddComponent<QMX::Audio::QMXSoundManager>();
    const int64_t count = state.range(0);
    std::vector<GRV::Scripts::Core::Health*> enemies;
    for (int64_t i = 0; i < count; ++i) {
        auto* health = Engine::GameObject::Create("enemy")->AddComponent<GRV::Scripts::Core::Health>();
        health->UseActorDefaults(false);
        health->DestroyOnDeath = false;  // revived in place for the next round
        enemies.push_back(health);
    }
    // The sounds of a round have ended (and their sources are idle again) before the next starts.
    auto round = [&] {
        for (auto* health : enemies) health->Kill();
        for (int f = 0; f < 20; ++f) Engine::Runtime::Frame(1 / 60.0f);
        for (auto* health : enemies) health->Revive();
    };
    round();
    round();
    uint64_t before = Bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_EnemyDeathsWithTheirSound)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
