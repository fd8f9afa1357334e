// The cost of a kill for the achievements, with 300 and 3,000 achievement controllers that count
// other events besides the few that count kills: a kill reaches only the kill kinds, and the
// manager's frame checks only the controllers whose progress changed. "per_object_ns" is the time
// per kill and the frame that follows a batch of kills (the median over batches); the figure at
// 3,000 should stay within 1.5x of the figure at 300.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchBoot.h"
#include "Timing.h"
#include "data/achievements/AchievementKinds.h"
#include "data/achievements/AchievementManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "run/actors/Character.h"

namespace {

using namespace GRV::Scripts::Core;

std::unique_ptr<AchievementItem> Definition(const std::string& id,
                                            std::shared_ptr<IAchievementController> kind) {
    auto item = std::make_unique<AchievementItem>();
    item->ID = id;
    item->maxLevel = 3;
    item->achievementController = std::move(kind);
    return item;
}

void BM_KillCountedByAchievements(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    auto* reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
    if (!reg) {
        state.SkipWithError("no register");
        Engine::Application::Shutdown();
        return;
    }
    reg->mainGameSaveData->SetValueRaw(
        std::make_shared<Quorvale::Scripts::SoScript::SaveData::MainGameData>());
    // Two kill achievements of three levels; the rest of the controllers count re-rolls and dodges.
    std::vector<std::unique_ptr<AchievementItem>> items;
    AchievementCollection catalogue;
    for (int i = 0; i < 2; ++i) {
        auto kills = std::make_shared<AchievementKillCountEnemy>();
        kills->enemyCount.baseUnit = 1e12;
        items.push_back(Definition("Kills" + std::to_string(i), kills));
    }
    for (int64_t i = 0; int64_t(items.size()) * 3 < state.range(0); ++i) {
        std::shared_ptr<IAchievementController> other;
        if (i % 2)
            other = std::make_shared<AchievementRollCard>();
        else
            other = std::make_shared<AchievementDodge>();
        items.push_back(Definition("Other" + std::to_string(i), other));
    }
    for (auto& item : items) catalogue.achievements.push_back(item.get());
    auto* manager = Engine::GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
    manager->achievementContainer = &catalogue;
    Engine::Runtime::Frame(1 / 60.0f);  // the manager starts

    Engine::GameObject* object = Engine::GameObject::Create("Slime1");
    object->SetLayer(Engine::LayerMask::NameToLayer("Enemies"));
    Character* enemy = object->AddComponent<Character>();
    constexpr size_t Batch = 100;
    std::vector<double> perKill;
    for (auto _ : state) {
        const double start = Bench::ThreadNanoseconds();
        for (size_t n = 0; n < Batch; ++n) Engine::EventBus::Trigger(CharacterDeathEvent{enemy});
        Engine::Runtime::Frame(1 / 60.0f);
        perKill.push_back((Bench::ThreadNanoseconds() - start) / double(Batch));
    }
    state.counters["per_object_ns"] = Bench::Median(perKill);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_KillCountedByAchievements)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
