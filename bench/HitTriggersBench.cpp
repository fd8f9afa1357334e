// The cost of a critical hit with an area trigger on the attacker: the hit through the damage
// formula, and the trigger gathering the actors around the target through a physics query. The
// actors stand on a grid one unit apart, so the area of radius 1.5 holds the same few at any crowd
// size; the time per hit should not grow with the number of actors. The second argument 0 runs the
// same hits with no trigger, for comparison.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchBoot.h"
#include "combat/boosters/HitTriggers.h"
#include "data/items/BaseItem.h"
#include "data/stats/controllers/BaseStatController.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/WorldEntities.h"
#include "run/damage/Health.h"

namespace {

using namespace GRV::Scripts::Core;

class FixedBenchStat : public StatControllerCore {
public:
    FixedBenchStat(std::string id, double value) : id(std::move(id)), value(value) {}
    const std::string& StatID() const override { return id; }
    double CurrentStatValue() const override { return value; }
    double GetAllValueSameStat() const override { return value; }
    std::unique_ptr<IStatController> Clone() const override {
        return std::make_unique<FixedBenchStat>(id, value);
    }
    const char* TypeName() const override { return "FixedBenchStat"; }
    void Read(Engine::FieldReader&) override {}
    void Write(Engine::FieldWriter&) const override {}
    std::string id;
    double value;
};

void BM_CriticalHitWithAreaTrigger(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    const int64_t count = state.range(0);
    auto* actors = static_cast<WorldEntitiesCollection*>(
        Engine::Assets::Add(std::make_unique<WorldEntitiesCollection>(), "BenchActors"));
    const int enemies = Engine::LayerMask::NameToLayer("Enemies");
    std::vector<Health*> targets;
    for (int64_t i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("enemy");
        object->SetLayer(enemies);
        object->transform().SetPosition({float(i % 60), float(i / 60)});
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* actor = object->AddComponent<Character>();
        actor->teamID = "Enemies";
        Health* health = object->AddComponent<Health>();
        health->UseActorDefaults(false);
        health->MaxHealth = health->InitialHealth = 1e12;
        health->SetImmortal(true);
        actors->Add(object);
        targets.push_back(health);
    }
    Engine::GameObject* heroObject = Engine::GameObject::Create("hero");
    heroObject->SetLayer(Engine::LayerMask::NameToLayer("Player"));
    auto* hero = heroObject->AddComponent<Character>();
    hero->teamID = "Player";
    hero->statsInstance.push_back(std::make_shared<FixedBenchStat>("Critical", 101));
    auto trigger = std::make_shared<CastEffectAreaOnCritical>();
    trigger->radius = 1.5f;
    trigger->worldEntity = actors;
    trigger->effects = std::make_shared<std::vector<ImpactCastEffect>>(1);  // chance 0: the gathering only
    BaseItem item;
    item.useItemControllers = {trigger};
    if (state.range(1)) GRVUltis::UseItem(item, hero, nullptr, nullptr);
    Engine::Runtime::Frame(1 / 60.0f);

    size_t next = 0;
    for (auto _ : state) {
        GRVUltis::CalculateDamage(targets[next], 1, hero, nullptr, nullptr);
        next = (next + 7) % targets.size();
    }
    state.SetItemsProcessed(state.iterations());
    Engine::Application::Shutdown();
}
BENCHMARK(BM_CriticalHitWithAreaTrigger)
    ->Args({300, 1})
    ->Args({3000, 1})
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
