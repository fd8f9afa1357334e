// The equip-driven boosters' paths at 300 and 3,000 enemies in the scene: a hit and a heal on the
// hero, each of which makes the hero's missing-health booster recompute and refresh the hero, and a
// weapon unequipped and equipped again by the hero, whose holder notices make its weapon-count
// booster recount the hero's held weapons. Neither should cost more with more enemies. (The hero's
// hurt feedback is left out: with no sound manager in the empty scene its sound would search the
// scene at every hit.)

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchBoot.h"
#include "combat/boosters/EquipBoosters.h"
#include "combat/weapons/Weapon.h"
#include "data/items/BaseItem.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/damage/Health.h"

namespace {

using namespace GRV::Scripts::Core;

Character* MakeActor(const char* name, const std::string& team) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    auto* actor = object->AddComponent<Character>();
    actor->teamID = team;
    object->AddComponent<CharacterHandleWeapon>();
    Health* health = object->AddComponent<Health>();
    health->TriggerEventOnChangeHealth = team == "Player";  // as the hero's
    health->MaxHealth = health->InitialHealth = 1e12;
    health->SetCurrentHealth(1e12);
    return actor;
}

void BM_HeroHitAndWeaponSwapWithEquipBoosters(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    BaseItem item;
    item.ID = "BenchCharm";
    item.useIfExistInventory = true;
    auto count = std::make_shared<BoosterStatCharacterOnWeaponCategory>();
    count->forAll = true;
    count->booster = std::make_shared<BoosterStat>();
    count->booster->stat.StatID = "Armor";
    count->booster->stat.baseUnit = 1;
    item.useItemControllers = {std::make_shared<BoosterDamageBaseHealth>(), count};

    const int64_t enemies = state.range(0);
    for (int64_t i = 0; i < enemies; ++i) MakeActor("enemy", "Enemies");
    Character* hero = MakeActor("hero", "Player");
    GRVUltis::UseItem(item, hero, nullptr, nullptr);
    auto* holder = hero->GetComponent<CharacterHandleWeapon>();
    std::vector<Weapon*> weapons;
    for (int i = 0; i < 3; ++i) {
        Weapon* weapon = Engine::GameObject::Create("weapon")->AddComponent<Weapon>();
        weapon->autoActive = false;
        weapons.push_back(weapon);
        holder->AddWeapon(weapon);
    }
    Health* health = hero->GetComponent<Health>();
    Engine::Runtime::Frame(1 / 60.0f);
    for (auto _ : state) {
        health->CauseDamage(5, nullptr, nullptr, nullptr);
        health->CauseDamage(-5, nullptr, nullptr, nullptr, false, true);
        holder->RemoveWeapon(weapons.back());
        holder->AddWeapon(weapons.back());
    }
    state.SetItemsProcessed(state.iterations());
    Engine::Application::Shutdown();
}
BENCHMARK(BM_HeroHitAndWeaponSwapWithEquipBoosters)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
