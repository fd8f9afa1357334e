// The cost of the enemies' decisions on a full field: every enemy's brain runs its frame (its
// state's actions, and a round of decisions at each decision interval) with 300 and 3,000 enemies
// on the field, each walking at the hero or holding at its range. A batch is six frames, the
// decision interval of the authored brains, so each enemy makes one round of decisions in it.
// "per_object_ns" is the time per thinking enemy and frame (the median over batches); the figure at
// 3,000 should stay within 1.5x of the figure at 300. The brains read the hero from the run manager,
// never from the field, so no step grows with the number of enemies; what does grow is the memory
// the brains' frame walks through (each enemy's brain, blocks, movement, body and transform), which
// on a busy machine no longer stays in the caches at 3,000. The third case tells the two apart: 300
// brains think on a field of 3,000, so the field is as large as at 3,000 and the memory walked as
// small as at 300.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "BenchBoot.h"
#include "Timing.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/ai/AIBrain.h"
#include "engine/physics/Physics2D.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using namespace GRV::Scripts::Core;

void BM_EnemyBrainsDecide(benchmark::State& state) {
    if (!Bench::BootHeadless(state, "SampleScene")) return;
    Engine::Runtime::Frame(1 / 60.0f);  // the run starts: the hero is made
    GameCoreManager* core = GameCoreManager::Instance();
    if (!core || !core->MainPlayer()) {
        state.SkipWithError("the run did not start");
        Engine::Application::Shutdown();
        return;
    }
    // Chasers and shooters in a square that grows with the field, so the enemies stand as close
    // together at 3,000 as at 300.
    std::mt19937 random(7);
    const float halfSide = std::sqrt(float(state.range(0))) * 0.9f;
    std::uniform_real_distribution<float> at(-halfSide, halfSide);
    const size_t thinking = size_t(state.range(1));
    std::vector<Engine::AIBrain*> brains;
    const char* kinds[] = {"Slime1", "Frog3", "Bat2", "LaserEye4"};
    for (int64_t i = 0; i < state.range(0); ++i) {
        Character* enemy =
            core->SpawnEnemyImmediately(EnemyRecord({kinds[i % 4], 1}), "Enemies",
                                        GameCoreManager::LayerEnemies, {at(random), at(random)}, {}, false);
        if (auto* brain = enemy ? enemy->GetComponent<Engine::AIBrain>() : nullptr) brains.push_back(brain);
    }
    if (brains.size() != size_t(state.range(0))) {
        state.SkipWithError("an enemy came without its brain");
        Engine::Application::Shutdown();
        return;
    }
    brains.resize(std::min(brains.size(), thinking));
    // Past their wake-up wait, into their chase; then a physics step settles the bodies that
    // turned solid as they set off, as the frames in between would have.
    for (int i = 0; i < 40; ++i)
        for (Engine::AIBrain* brain : brains) brain->Think();
    Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script);
    Engine::Physics2D::Simulate(1 / 60.0f);
    Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::FixedUpdate);
    constexpr int FramesPerBatch = 6;
    std::vector<double> perEnemy;
    for (auto _ : state) {
        const double start = Bench::ThreadNanoseconds();
        for (int frame = 0; frame < FramesPerBatch; ++frame)
            for (Engine::AIBrain* brain : brains) brain->Think();
        perEnemy.push_back((Bench::ThreadNanoseconds() - start) / double(brains.size() * FramesPerBatch));
    }
    state.counters["per_object_ns"] = Bench::Median(perEnemy);
    Engine::Application::Shutdown();
}
// {enemies on the field, enemies whose brains think}
BENCHMARK(BM_EnemyBrainsDecide)
    ->Args({300, 300})
    ->Args({3000, 3000})
    ->Args({3000, 300})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
