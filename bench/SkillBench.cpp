// The cost of a hit when every enemy on the field carries a skill that answers hits, impacts and
// kills (damage returned, explosions, candles): the record must reach only the skills of the actor
// it names, so the time per hit should not grow with the number of holders. The hero hits the
// enemies in turn through the damage formula; each hit also raises the impact record the weapons
// raise. The second argument 0 runs the same hits with no skills, for comparison.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchBoot.h"
#include "combat/skills/CombatSkills.h"
#include "combat/weapons/Weapon.h"
#include "engine/Application.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/damage/Health.h"

namespace {

using namespace GRV::Scripts::Core;

void BM_HitWithEveryEnemyHoldingCombatSkills(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    const int64_t count = state.range(0);
    const bool skills = state.range(1) != 0;
    const int enemiesLayer = Engine::LayerMask::NameToLayer("Enemies");
    auto backDamage = std::make_shared<SkillBackDamageOnDamage>();
    backDamage->damageBack = 0;
    auto explosion = std::make_shared<SkillExplosionOnImpact>();  // no template: spawns nothing
    auto candle = std::make_shared<SkillCandle>();
    std::vector<Health*> targets;
    std::vector<Character*> actors;
    for (int64_t i = 0; i < count; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("enemy");
        object->SetLayer(enemiesLayer);
        auto* actor = object->AddComponent<Character>();
        actor->teamID = "Enemies";
        Health* health = object->AddComponent<Health>();
        health->UseActorDefaults(false);
        health->MaxHealth = health->InitialHealth = 1e12;
        health->SetImmortal(true);
        targets.push_back(health);
        actors.push_back(actor);
        if (!skills) continue;
        for (const std::shared_ptr<ISkillController>& prototype :
             std::vector<std::shared_ptr<ISkillController>>{backDamage, explosion, candle}) {
            std::shared_ptr<ISkillController> clone = prototype->Clone();
            clone->Init(actor);
            clone->OnStart();
            actor->skillControllers.push_back(clone);
        }
    }
    Engine::GameObject* heroObject = Engine::GameObject::Create("hero");
    heroObject->SetLayer(Engine::LayerMask::NameToLayer("Player"));
    auto* hero = heroObject->AddComponent<Character>();
    hero->teamID = "Player";
    Engine::Runtime::Frame(1 / 60.0f);

    size_t next = 0;
    for (auto _ : state) {
        GRVUltis::CalculateDamage(targets[next], 1, hero, nullptr, nullptr);
        Engine::EventBus::Trigger(ImpactEvent{hero, actors[next], nullptr});
        next = (next + 7) % targets.size();
    }
    state.SetItemsProcessed(state.iterations());
    Engine::Application::Shutdown();
}
BENCHMARK(BM_HitWithEveryEnemyHoldingCombatSkills)
    ->Args({300, 1})
    ->Args({3000, 1})
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
