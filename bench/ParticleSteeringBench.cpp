// One projectile emitter at 300 and 3,000 live particles, each evaluating the triggers a steered
// projectile carries in every frame: a frame trigger that homes it on the radar's target, a custom
// trigger whose lived-time evaluator lets a second handler count it, a lived-time trigger stepping by
// increment, a speed window and a distance-travelled evaluator. The target is handed to the homing
// handler once, as the radar does, so no particle looks for it among the actors.
// "per_object_ns" is the frame's time per live particle (the median over frames); the figure at
// 3,000 should stay within 1.5x of the figure at 300. "allocations" is per frame and is to stay 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "Timing.h"
#include "combat/particles/CT_LivedTime.h"
#include "combat/particles/CT_TravelDistance.h"
#include "combat/particles/EH_HomingTarget.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using namespace Dovrelle::Emberline;

void BM_SteeredParticlesWithTriggers(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    const int count = int(state.range(0));

    Engine::GameObject* emitter = Engine::GameObject::Create("emitter");
    emitter->SetActive(false);
    auto* ps = emitter->AddComponent<Engine::ParticleSystem>();
    ps->main.maxParticles = count;
    ps->main.startLifetime = 1e6f;  // none dies while measured: the count holds
    ps->main.startSpeed = 3;
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->shape.radius = 2;
    auto* dispatcher = emitter->AddComponent<ParticleEventDispatcher>();
    auto* homing = emitter->AddComponent<EH_HomingTarget>();
    homing->angleChangingSpeed = 90;
    homing->minSpeed = 0.5f;
    homing->limitAngle = 1e9f;  // steering all the time
    auto* age = emitter->AddComponent<CT_LivedTime>();
    age->compareMethod = GRV::Scripts::Core::GRVUltis::CompareMethod::GreaterThan;
    age->valueCompare = 0.05f;
    auto* travel = emitter->AddComponent<CT_TravelDistance>();
    travel->autoRegister = true;
    travel->distanceCheck = 1;

    int fired = 0;
    auto counted = [&fired](ParticleConditionalInfo&) { ++fired; };
    dispatcher->globalTriggers = {
        std::make_shared<EventTrigger>(
            EventTriggerType::Frame, EventTriggerMode::Repeat, 0, 0, 0, 0, nullptr,
            [homing](ParticleConditionalInfo& info) { homing->MoveToTarget(info); }, "home", 0),
        std::make_shared<EventTrigger>(
            EventTriggerType::Custom, EventTriggerMode::None,
            [age](CustomTriggerInfo& info) { age->EvaluateTrigger(info); }, counted, "aged", 0),
        std::make_shared<EventTrigger>(
            EventTriggerType::Custom, EventTriggerMode::None,
            [travel](CustomTriggerInfo& info) { travel->EvaluateTrigger(info); }, counted, "far", 0),
        std::make_shared<EventTrigger>(EventTriggerType::TimeLived, EventTriggerMode::RepeatByIncrement, 0.1f,
                                       0.25f, 0, 0.05f, nullptr, counted, "every quarter second", 0),
        std::make_shared<EventTrigger>(EventTriggerType::Speed, EventTriggerMode::Repeat, 2, 0, 0, 0.5f,
                                       nullptr, counted, "slowed", 0),
    };
    dispatcher->globalTriggers[3]->repeatCountType = EventTriggerRepeatCount::RepeatInfinite;
    dispatcher->globalTriggers[4]->repeatCountType = EventTriggerRepeatCount::RepeatInfinite;
    emitter->SetActive(true);

    Engine::GameObject* target = Engine::GameObject::Create("target");
    target->transform().SetPosition({40, 25});
    homing->AddTarget(target);

    ps->Emit(count);
    for (int i = 0; i < 30; ++i) Engine::Runtime::Frame(1 / 60.0f);  // warm: every particle steered once

    std::vector<double> perParticle;
    perParticle.reserve(1 << 16);  // its growth is no allocation of the frame
    const uint64_t before = Bench::Allocations();
    for (auto _ : state) {
        const double start = Bench::ThreadNanoseconds();
        Engine::Runtime::Frame(1 / 60.0f);
        perParticle.push_back((Bench::ThreadNanoseconds() - start) / double(count));
    }
    state.counters["allocations"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["particles"] = double(dispatcher->GetNumParticlesAlive());
    state.counters["per_object_ns"] = Bench::Median(perParticle);
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(fired);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_SteeredParticlesWithTriggers)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
