// One particle system at 10,000 live particles, stepped and drawn every frame (offscreen, software
// renderer): a steady stream that is born and dies at the same rate, with size and colour over life.
// BM_ParticleStep is the same stream without a render target, to tell stepping from drawing. Drawing
// uses worker threads: the time of the drawn stream is the wall clock's.
// BM_ParticaleAnimatorFrozenRun steps an effect by hand on real time while the run is frozen.

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "framework/util/ParticaleAnimator.h"

namespace {

Engine::ParticleSystem* MakeStream(int count) {
    auto* ps = Engine::GameObject::Create("stream")->AddComponent<Engine::ParticleSystem>();
    ps->main.maxParticles = count;
    ps->main.startLifetime = 1;
    ps->main.startSpeed = Engine::MinMaxFloat(1, 4);
    ps->main.startSize = 0.2f;
    ps->emission.rateOverTime = float(count);
    ps->shape.radius = 2;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Engine::AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = {{0, Engine::Color(1, 0.8f, 0.2f, 1)}, {1, Engine::Color(1, 0, 0, 0)}};
    ps->gameObject().AddComponent<Engine::ParticleSystemRenderer>();
    return ps;
}

void Run(benchmark::State& state, bool draw) {
    if (!Bench::BootHeadless(state)) return;
    if (draw) {
        std::string error;
        if (!Engine::Graphics::CreateOffscreenTarget(960, 540, error)) {
            state.SkipWithError(error.c_str());
            Engine::Application::Shutdown();
            return;
        }
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->orthographicSize = 5;
    }
    Engine::ParticleSystem* ps = MakeStream(int(state.range(0)));
    for (int i = 0; i < 90; ++i) Engine::Runtime::Frame(1 / 60.0f);  // warm: the stream is full
    for (auto _ : state) Engine::Runtime::Frame(1 / 60.0f);
    state.counters["particles"] = double(ps->particleCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (draw) Engine::Graphics::ReleaseTarget();
    Engine::Application::Shutdown();
}

void BM_ParticleStepAndDraw(benchmark::State& state) {
    Run(state, true);
}
void BM_ParticleStep(benchmark::State& state) {
    Run(state, false);
}
// An effect under a frozen run: a system with a child system, stepped by hand on real time every
// frame through ParticaleAnimator. "allocations" is per frame and is to stay 0.
void BM_ParticaleAnimatorFrozenRun(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Engine::ParticleSystem* ps = MakeStream(int(state.range(0)));
    Engine::GameObject::Create("sparks", &ps->gameObject())->AddComponent<Engine::ParticleSystem>();
    ps->gameObject().AddComponent<ParticaleAnimator>()->Play();
    Engine::Time::SetTimeScale(0);
    for (int i = 0; i < 90; ++i) Engine::Runtime::Frame(1 / 60.0f);  // warm: the stream is full
    uint64_t before = Bench::Allocations();
    for (auto _ : state) Engine::Runtime::Frame(1 / 60.0f);
    state.counters["allocations"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    Engine::Time::SetTimeScale(1);
    Engine::Application::Shutdown();
}

BENCHMARK(BM_ParticleStepAndDraw)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticaleAnimatorFrozenRun)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
