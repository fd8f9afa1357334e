// The damage areas at 300 and 3,000 enemies on the field (a grid of bodies 1.5 units apart, all in
// the world collection): a kill by the hero's weapon, whose blast hurts the few enemies around the
// dead one, and one pulse around the hero. Both ask the physics world for what is near instead of
// walking the enemies, so neither should cost more with more enemies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BenchBoot.h"
#include "combat/boosters/DamageAreas.h"
#include "combat/weapons/Weapon.h"
#include "data/items/BaseItem.h"
#include "engine/Application.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DeathEvents.h"
#include "run/damage/Health.h"

namespace {

using namespace GRV::Scripts::Core;

Character* MakeActor(const char* name, const char* layer, Engine::Vector2 at) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetLayer(Engine::LayerMask::NameToLayer(layer));
    object->transform().SetPosition(at);
    object->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* actor = object->AddComponent<Character>();
    Health* health = object->AddComponent<Health>();
    health->MaxHealth = health->InitialHealth = 1e12;
    health->SetCurrentHealth(1e12);
    actor->Initialization(nullptr);
    return actor;
}

void BM_KillBlastAndPulseAmongEnemies(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    WorldEntitiesCollection world;
    const int64_t enemies = state.range(0);
    const int side = int(std::ceil(std::sqrt(double(enemies))));
    Character* victim = nullptr;
    for (int64_t i = 0; i < enemies; ++i) {
        const Engine::Vector2 at{1.5f * float(i % side), 1.5f * float(i / side)};
        Character* enemy = MakeActor("enemy", "Enemies", at);
        world.Add(&enemy->gameObject());
        if (i == side + 1) victim = enemy;
    }
    Character* hero = MakeActor("hero", "Player", {0.75f, 0.75f});
    Weapon* weapon = Engine::GameObject::Create("weapon")->AddComponent<Weapon>();
    weapon->SetOwner(hero);

    auto blast = std::make_shared<DamageAreaOnKill>();
    blast->radius = 2;
    blast->worldEntity = &world;
    auto pulse = std::make_shared<DamageAreaOverTime>();
    pulse->radius = 2;
    pulse->timePerDamage = 1 / 120.0f;  // a pulse at every update of a 1/60 s frame
    pulse->worldEntity = &world;
    BaseItem item;
    item.ID = "BenchAreas";
    item.useItemControllers = {blast, pulse};
    GRVUltis::UseItem(item, hero, nullptr, nullptr);
    auto running = hero->GetAllUseItemController();
    Engine::Runtime::Frame(1 / 60.0f);

    const CharacterDeathEvent kill{victim, nullptr, hero, weapon};
    for (auto _ : state) {
        Engine::EventBus::Trigger(kill);
        for (const auto& controller : running) controller->UpdateController();
    }
    state.SetItemsProcessed(state.iterations());
    Engine::Application::Shutdown();
}
BENCHMARK(BM_KillBlastAndPulseAmongEnemies)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
