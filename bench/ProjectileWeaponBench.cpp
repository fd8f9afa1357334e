// Projectile weapons firing through their fire cycle: each weapon (built by the projectile-weapon
// builder) fires 10 bullets a second that fly 2 s, so about 20 are in flight per weapon. The
// argument is the bullets in flight (300 or 3,000); the weapons are spread apart and meet nothing.
//
// Reported per steady frame: the time, "per_projectile_ns" (frame time over the bullets in flight),
// "per_spawn_ns" (frame time over the bullets spawned), "allocations" (the goal is none) and
// "projectiles" (bullets in flight). Moving the bullets' bodies and the dispatchers' per-particle
// pass take most of a frame; the weapons' share per spawn is a few field writes and a pool spawn.

#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/ProjectileWeaponBuilder.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "run/actors/Character.h"

namespace {

using namespace GRV::Scripts::Core;

ENGINE_TEMPLATE("BenchPistol", BuildProjectileWeapon);

void BM_ProjectileWeaponsFiring(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    hero->SetLayer(Engine::LayerMask::NameToLayer("Player"));
    Character* actor = hero->AddComponent<Character>();
    actor->teamID = "Player";

    const int weapons = int(state.range(0)) / 20;
    uint64_t spawned = 0;
    std::vector<ProjectileWeapon*> all;
    for (int i = 0; i < weapons; ++i) {
        Engine::GameObject* o =
            Engine::Template::Find("BenchPistol")->Instantiate({float(i % 20) * 30, float(i / 20) * 30});
        auto* weapon = o->GetComponent<ProjectileWeapon>();
        weapon->Init(actor, nullptr);
        weapon->requireTargetToAttack = false;
        weapon->checkDistanceTarget = false;
        weapon->delayActiveFollowRangeReloadTime = false;
        weapon->SpeedAttack(10);
        weapon->OnSpawnProjectileEvent.AddListener([&spawned](Engine::GameObject*) { ++spawned; });
        weapon->StartWeaponRequest();
        all.push_back(weapon);
    }
    for (int i = 0; i < 300; ++i) Engine::Runtime::Frame(1 / 60.0f);  // warm: streams and pool full
    const uint64_t before = Bench::Allocations();
    spawned = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Engine::Runtime::Frame(1 / 60.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["allocations"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["per_spawn_ns"] = spawned ? seconds * 1e9 / double(spawned) : 0;
    int flying = 0;
    for (ProjectileWeapon* w : all)
        if (auto* d = w->ParticleEventDispatcher()) flying += d->GetNumParticlesAlive();
    state.counters["projectiles"] = flying;
    state.counters["per_projectile_ns"] =
        flying ? seconds * 1e9 / double(state.iterations()) / double(flying) : 0;
    Engine::Application::Shutdown();
}

BENCHMARK(BM_ProjectileWeaponsFiring)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
