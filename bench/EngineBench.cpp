// The engine's own cost per object: one frame with many objects each running a trivial Update.

#include <benchmark/benchmark.h>

#include "BenchBoot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {

class Spinner : public Engine::Component {
protected:
    void Update() override { transform().Rotate(1.0f); }
};

void BM_FrameWithObjects(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    for (int64_t i = 0; i < state.range(0); ++i)
        Engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    Engine::Runtime::Frame(1 / 60.0f);
    for (auto _ : state) Engine::Runtime::Frame(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Application::Shutdown();
}
BENCHMARK(BM_FrameWithObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
