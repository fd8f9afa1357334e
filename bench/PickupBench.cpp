// The pickups' per-frame and per-death paths at 300 and 3,000 pickups on the field: the hero's claim
// (one circle query of its radius, whatever lies outside it) and an enemy's coin drop, which past
// 100 pickups merges into the first coin. Both should cost the same at either size.
// "allocs" counts heap allocations per timed iteration (0 expected).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/BaseItem.h"
#include "data/items/CommonItemCollection.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/pickups/CharacterCollectItem.h"
#include "run/pickups/DropItem.h"
#include "run/pickups/PickAbleItem.h"

namespace {

using namespace GRV::Scripts::Core;

void BM_ClaimAndMergeWithPickupsOnTheField(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    Engine::Assets::Load<CommonItemCollection>("CommonItemCollection");
    const auto* coin = dynamic_cast<const BaseItem*>(GRVUltis::GetItem("Coin", CategoryItem::Currency));
    const Engine::Template* model = Engine::Template::Find("DropCoin");
    if (!coin || !model) {
        state.SkipWithError("no coin item or no DropCoin model");
        Engine::Application::Shutdown();
        return;
    }
    const int64_t count = state.range(0);
    // The pickups lie on a grid 1 unit apart around the hero: about twenty inside its radius, which
    // it claims in the first round and which then stay where they are (no frames run).
    for (int64_t i = 0; i < count; ++i) {
        Engine::GameObject* object =
            GameObjectExtensions::SpawnFromPool(*model, GRVUltis::Constant::POOL_DROP_ITEM, 10);
        object->transform().SetPosition({float(i % 60) - 30, float(i / 60) - 2});
        auto* pickup = object->GetComponent<PickAbleItem>();
        pickup->SetData(coin, 1);
        pickup->SetReadyToPull(true);
    }
    auto* field = dynamic_cast<Engine::GameObjectCollection*>(Engine::Assets::Find("itemCollection"));

    Engine::GameObject* heroObject = Engine::GameObject::Create("hero");
    auto* hero = heroObject->AddComponent<Character>();
    hero->Data = std::make_shared<CharacterInstanceSave>();
    heroObject->transform().SetPosition({0.5f, 0.5f});
    auto* collect = heroObject->AddComponent<CharacterCollectItem>();
    collect->itemCollection = field;
    collect->SetCharacterOnwer(hero);

    Engine::GameObject* enemyObject = Engine::GameObject::Create("enemy");
    enemyObject->AddComponent<Character>()->Data = std::make_shared<CharacterInstanceSave>();
    auto* drop = enemyObject->AddComponent<DropItem>();
    drop->itemCollection = field;
    drop->items.push_back({const_cast<BaseItem*>(coin), 1});
    Engine::Runtime::Frame(1 / 60.0f);  // the physics world takes the pickups' places

    auto round = [&] {
        collect->EveryFrame();
        drop->Drop(true);
    };
    for (int i = 0; i < 100; ++i) round();
    uint64_t before = Bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["onField"] = double(field ? field->Count() : 0);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_ClaimAndMergeWithPickupsOnTheField)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
