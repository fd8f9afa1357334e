// Projectiles riding particles: one emitter keeps about 2,000 live particles (1,000 born and 1,000
// dying per second), each carrying a pooled projectile (a kinematic trigger circle with its Health
// and damage object) pinned to it by the particle-event dispatcher, flying into a block of 300
// enemies. The argument picks the case:
//   0  the enemies stand aside: dispatcher, attachments, pool and lifetimes, no contacts;
//   1  every projectile flies through the block, hurting what it touches (it never runs out of lives);
//   2  a projectile pierces 3 enemies and then ends itself, which ends its particle.
// Otherwise projectiles go back to the pool when their particle dies.
//
// Reported per steady frame: the time, "allocations" (heap allocations; the goal is none; new
// contacts cost the physics' own contact bookkeeping), "projectiles" (live ones) and "hits" (damage
// records). BM_ParticlesWithAttachments is the same emitter with plain pooled objects and no physics.

#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "engine/Application.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/actors/Character.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/DamageOnTouch.h"
#include "run/damage/Health.h"

namespace {

using namespace GRV::Scripts::Core;
using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

ENGINE_TEMPLATE("BenchProjectile", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(0.08f);
    circle->SetIsTrigger(true);
    root.AddComponent<Health>();
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->DamageTakenDamageable = 1;
    touch->DamageCausedKnockbackForce = 0;
    root.AddComponent<Projectile>();
});
ENGINE_TEMPLATE("BenchMarker", [](Engine::GameObject&, const Engine::TemplateData&) {});

// A fan of particles from the origin towards +x, 2 s of life, 1,000 a second.
Engine::GameObject* MakeEmitter(const char* prefab, ParticleEventDispatcher*& dispatcher,
                                EH_GameObjectAttachedToPosition*& spawner) {
    Engine::GameObject* go = Engine::GameObject::Create("emitter");
    go->SetActive(false);
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->main.maxParticles = 2200;
    ps->main.startLifetime = 2;
    ps->main.startSpeed = 5;
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 1000;
    ps->shape.shapeType = Engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 30;
    ps->shape.radius = 0.5f;
    dispatcher = go->AddComponent<ParticleEventDispatcher>();
    spawner = go->AddComponent<EH_GameObjectAttachedToPosition>();
    spawner->autoRegister = true;
    spawner->prefab = Engine::Template::Find(prefab);
    spawner->alignToTravel = true;
    go->SetActive(true);
    return go;
}

void BM_ProjectilesOnParticles(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    hero->SetLayer(Engine::LayerMask::NameToLayer("Player"));
    hero->transform().SetPosition({-3, 0});
    Character* heroActor = hero->AddComponent<Character>();
    heroActor->teamID = "Player";

    // 300 enemies on a grid across the fan, 3 to 9 units out.
    const int enemyLayer = Engine::LayerMask::NameToLayer("Enemies");
    for (int i = 0; i < 300; ++i) {
        Engine::GameObject* e = Engine::GameObject::Create("Enemy");
        e->SetLayer(enemyLayer);
        e->transform().SetPosition({3.0f + float(i % 15) * 0.4f + (state.range(0) == 0 ? 100.0f : 0.0f),
                                    -3.0f + float(i / 15) * 0.3f});
        e->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        e->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.15f);
        auto* actor = e->AddComponent<Character>();
        actor->teamID = "Enemies";
        Health* h = e->AddComponent<Health>();
        h->MaxHealth = h->InitialHealth = 1e12;
    }

    ParticleEventDispatcher* dispatcher = nullptr;
    EH_GameObjectAttachedToPosition* spawner = nullptr;
    Engine::GameObject* emitter = MakeEmitter("BenchProjectile", dispatcher, spawner);
    const double lives = state.range(0) == 2 ? 3 : 1e9;
    spawner->OnSpawnObject.AddListener([heroActor, emitter, lives](Engine::GameObject* o, int id) {
        Health* h = o->GetComponent<Health>();
        h->MaxHealth = h->InitialHealth = lives;
        h->SetCurrentHealth(lives);
        auto* p = o->GetComponent<Projectile>();
        p->ParticleID = id;
        p->SetDamage(1);
        p->Init(heroActor, nullptr, emitter);
    });
    uint64_t hits = 0;
    uint64_t listener = Engine::EventBus::AddListener<GRVUltis::DamageEvent>(
        [&hits](const GRVUltis::DamageEvent&) { ++hits; });

    for (int i = 0; i < 300; ++i)
        Engine::Runtime::Frame(1 / 60.0f);  // warm: the stream and the pool are full
    uint64_t before = Bench::Allocations();
    hits = 0;
    for (auto _ : state) Engine::Runtime::Frame(1 / 60.0f);
    state.counters["allocations"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
    state.counters["projectiles"] = double(dispatcher->GetNumParticlesAlive());
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(listener);
    Engine::Application::Shutdown();
}

void BM_ParticlesWithAttachments(benchmark::State& state) {
    if (!Bench::BootHeadless(state)) return;
    ParticleEventDispatcher* dispatcher = nullptr;
    EH_GameObjectAttachedToPosition* spawner = nullptr;
    MakeEmitter("BenchMarker", dispatcher, spawner);
    for (int i = 0; i < 300; ++i) Engine::Runtime::Frame(1 / 60.0f);
    uint64_t before = Bench::Allocations();
    for (auto _ : state) Engine::Runtime::Frame(1 / 60.0f);
    state.counters["allocations"] =
        benchmark::Counter(double(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["particles"] = double(dispatcher->GetNumParticlesAlive());
    Engine::Application::Shutdown();
}

BENCHMARK(BM_ProjectilesOnParticles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesWithAttachments)->Unit(benchmark::kMicrosecond);

}  // namespace
