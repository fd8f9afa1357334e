// The cost of an enemy's life on a full field: a batch of enemies killed (each goes back to the
// "Characters" pool and leaves the run's world collection) and as many placed again from the pool
// (the actor re-initialised, its stats given, its body told to pass through the hero's), with 300
// and 3,000 enemies on the field; a physics step follows each batch, outside the timing.
// "per_object_ns" is the time per enemy killed and placed (the median over batches); the figure at 3,000
// should stay within 1.5x of the figure at 300.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "BenchBoot.h"
#include "Timing.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using namespace GRV::Scripts::Core;

// Anywhere in a square that grows with the field, so the enemies stand as close together at 3,000
// as at 300.
Character* Place(GameCoreManager& core, std::mt19937& random, float halfSide) {
    std::uniform_real_distribution<float> at(-halfSide, halfSide);
    return core.SpawnEnemyImmediately(EnemyRecord({"Bat2", 1}), "Enemies", GameCoreManager::LayerEnemies,
                                      {at(random), at(random)}, {}, false);
}

void BM_EnemyKilledAndPlacedAgain(benchmark::State& state) {
    if (!Bench::BootHeadless(state, "SampleScene")) return;
    Engine::Runtime::Frame(1 / 60.0f);  // the run starts: the hero is made
    GameCoreManager* core = GameCoreManager::Instance();
    if (!core || !core->MainPlayer()) {
        state.SkipWithError("the run did not start");
        Engine::Application::Shutdown();
        return;
    }
    std::mt19937 random(7);
    const float halfSide = std::sqrt(float(state.range(0))) * 0.9f;
    std::vector<Character*> field;
    for (int64_t i = 0; i < state.range(0); ++i) field.push_back(Place(*core, random, halfSide));
    // The field's own arrival settled by a step, as the frames it came in over would have: else the
    // first batch pays for the broad phase's record of every body placed above.
    auto step = [] {
        Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script);
        Engine::Physics2D::Simulate(1 / 60.0f);
        Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::FixedUpdate);
    };
    step();
    constexpr size_t Batch = 100;
    std::vector<double> perEnemy;  // one figure a batch; the median is reported
    for (auto _ : state) {
        const double start = Bench::ThreadNanoseconds();
        for (size_t n = 0; n < Batch; ++n) {
            const size_t i = std::uniform_int_distribution<size_t>(0, field.size() - 1)(random);
            field[i]->GetComponent<Health>()->Kill();
            field[i] = Place(*core, random, halfSide);
        }
        perEnemy.push_back((Bench::ThreadNanoseconds() - start) / double(Batch));
        // A physics step between batches, as a frame would make (untimed): it settles the bodies
        // that came and went.
        step();
    }
    state.counters["per_object_ns"] = Bench::Median(perEnemy);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_EnemyKilledAndPlacedAgain)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
