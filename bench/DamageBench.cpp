// The damage path's cost: hits through the damage formula on enemies with armour, each
// showing its floating text from the pool "Common" and telling the actor, the bus listeners and
// the HUD's records; then the frame that follows, where the texts rise.
// "allocs" counts heap allocations per timed iteration (0 expected once the text pool is warm).
// Dodges are off here: with random misses the number of texts out at once wanders, and the pool
// grows (rarely, less and less) at each new high.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "data/stats/controllers/BaseStatController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/damage/Health.h"

namespace {

using namespace GRV::Scripts::Core;

class BenchStat : public StatControllerCore {
public:
    BenchStat(std::string id, double value) : id(std::move(id)), value(value) {}
    const std::string& StatID() const override { return id; }
    double CurrentStatValue() const override { return value; }
    double GetAllValueSameStat() const override { return value; }
    std::unique_ptr<IStatController> Clone() const override { return std::make_unique<BenchStat>(id, value); }
    const char* TypeName() const override { return "BenchStat"; }
    void Read(Engine::FieldReader&) override {}
    void Write(Engine::FieldWriter&) const override {}
    std::string id;
    double value;
};

void BM_HitsWithFloatingTexts(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    const int64_t count = state.range(0);
    std::vector<Health*> targets;
    for (int64_t i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("enemy");
        object->transform().SetPosition({float(i % 50), float(i / 50)});
        auto* actor = object->AddComponent<Character>();
        actor->teamID = "Enemies";
        actor->statsInstance.push_back(std::make_shared<BenchStat>("Armor", 2));
        actor->statsInstance.push_back(std::make_shared<BenchStat>("Dodge", 0));
        Health* health = object->AddComponent<Health>();
        health->UseActorDefaults(false);
        health->MaxHealth = health->InitialHealth = 1e12;
        targets.push_back(health);
    }
    Engine::Runtime::Frame(1 / 60.0f);
    auto round = [&] {
        for (Health* target : targets) GRVUltis::CalculateDamage(target, 12.7, nullptr, nullptr, nullptr);
        Engine::Runtime::Frame(1 / 60.0f);
    };
    // Warm: texts live about 1.5 s, so the pool holds what 100 rounds keep out at once.
    for (int i = 0; i < 100; ++i) round();
    uint64_t before = Bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_HitsWithFloatingTexts)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
