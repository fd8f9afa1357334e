// The engine's physics against a bare solver world stepping the same bodies.
//
// N dynamic circles crowd one point, each carrying a sensor (in the engine: a trigger child with its
// own collider on the parent's body); every step each body is sent towards the point. The engine's
// scene adds a trivial every-frame component per object and delivers the sensors' contacts to it.
// Both worlds are warmed up until the crowd has formed, then one physics step (one 0.02 s frame in
// the engine) is timed, fifty times over. BM_PhysicsRatio/N prints engine time / bare time (thread CPU time)
// for each N; with repetitions, the ratio of the medians of those so far.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBoot.h"
#include "Timing.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/physics/Physics2D.h"

namespace {

constexpr int WarmUpSteps = 150;
constexpr float Speed = 4;
// Each repetition's time per step, by crowd size: the ratio is taken between their medians.
std::map<int64_t, std::vector<double>> bareNs, engineNs;

b2Vec2 Start(int i, int n) {
    // A disc of radius ~ sqrt(n): the crowd starts spread out and closes in.
    float a = float(i) * 2.39996f, r = std::sqrt(float(i) / float(n)) * std::sqrt(float(n)) * 1.2f + 2;
    return {r * std::cos(a), r * std::sin(a)};
}

b2Vec2 Towards(b2Vec2 p) {
    float d = p.Length();
    return d > 1e-4f ? b2Vec2(-p.x / d * Speed, -p.y / d * Speed) : b2Vec2(0, 0);
}

void BM_PhysicsBare(benchmark::State& state) {
    int n = int(state.range(0));
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = Start(i, n);
        b2Body* b = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef solid;  // the engine's defaults for a collider
        solid.shape = &circle;
        solid.density = 1;
        solid.friction = 0.4f;
        b->CreateFixture(&solid);
        b2CircleShape sensorShape;
        sensorShape.m_radius = 0.8f;
        b2FixtureDef sensor;
        sensor.shape = &sensorShape;
        sensor.isSensor = true;
        sensor.density = 1;
        sensor.friction = 0.4f;
        b->CreateFixture(&sensor);
        bodies.push_back(b);
    }
    auto step = [&] {
        for (b2Body* b : bodies) b->SetLinearVelocity(Towards(b->GetPosition()));
        world.Step(0.02f, 8, 3);
    };
    for (int i = 0; i < WarmUpSteps; ++i) step();
    uint64_t allocs = Bench::Allocations();
    double t0 = Bench::ThreadNanoseconds();
    for (auto _ : state) step();
    bareNs[n].push_back((Bench::ThreadNanoseconds() - t0) / double(state.iterations()));
    state.counters["allocs/step"] = double(Bench::Allocations() - allocs) / double(state.iterations());
    state.counters["contacts"] = world.GetContactCount();
}

class Crowder : public Engine::Component {
public:
    Engine::Rigidbody2D* body = nullptr;
    int touches = 0;
    void Awake() override { body = GetComponent<Engine::Rigidbody2D>(); }
    void FixedUpdate() override {
        b2Vec2 v = Towards(body->body()->GetPosition());
        body->SetVelocity({v.x, v.y});
    }
    void OnTriggerEnter2D(Engine::Collider2D&) override { ++touches; }
};

// The trivial every-frame component.
class Ticker : public Engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_PhysicsEngine(benchmark::State& state) {
    int n = int(state.range(0));
    // An empty scene: the game's first scene has a run in it.
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* o = Engine::GameObject::Create("crowd");
        b2Vec2 p = Start(i, n);
        o->transform().SetPosition({p.x, p.y});
        o->AddComponent<Engine::Rigidbody2D>();
        o->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        o->AddComponent<Crowder>();
        o->AddComponent<Ticker>();
        Engine::GameObject* sensor = Engine::GameObject::Create("sensor", o);
        auto* c = sensor->AddComponent<Engine::CircleCollider2D>();
        c->SetRadius(0.8f);
        c->SetIsTrigger(true);
    }
    for (int i = 0; i < WarmUpSteps; ++i) Engine::Runtime::Frame(0.02f);
    uint64_t allocs = Bench::Allocations();
    double t0 = Bench::ThreadNanoseconds();
    for (auto _ : state) Engine::Runtime::Frame(0.02f);
    engineNs[n].push_back((Bench::ThreadNanoseconds() - t0) / double(state.iterations()));
    state.counters["allocs/step"] = double(Bench::Allocations() - allocs) / double(state.iterations());
    state.counters["touching"] = Engine::Physics2D::touchingPairCount();
    state.counters["contacts"] = Engine::Physics2D::World().GetContactCount();
    state.counters["bodies"] = Engine::Physics2D::bodyCount();
    Engine::Application::Shutdown();
}

void BM_PhysicsRatio(benchmark::State& state) {
    int64_t n = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(n);
    const double bare = Bench::Median(bareNs[n]), engine = Bench::Median(engineNs[n]);
    if (bare > 0 && engine > 0) {
        double ratio = engine / bare;
        state.counters["engine/bare"] = ratio;
        std::printf("physics N=%lld: bare %.3f ms, engine %.3f ms, ratio %.2f\n", (long long)n, bare / 1e6,
                    engine / 1e6, ratio);
    }
}

// A field cleared at once: N bodies that the hero's body passes through (each told to ignore it, as
// every enemy is) destroyed in one frame. The frame's own physics step grows with N, so a frame
// without the destroys is timed before it and taken away; "per_object_ns" is the median of those
// differences, per body. The figure at 3,000 should stay within 1.5x of the figure at 300.
void BM_DestroyBodiesIgnoringTheHero(benchmark::State& state) {
    if (!Bench::BootHeadless(state, Bench::EmptyScene)) return;
    Engine::GameObject* hero = Engine::GameObject::Create("hero");
    hero->AddComponent<Engine::Rigidbody2D>();
    auto* heroBody = hero->AddComponent<Engine::CircleCollider2D>();
    std::vector<Engine::GameObject*> field(size_t(state.range(0)));
    std::vector<double> differences;
    for (auto _ : state) {
        for (size_t i = 0; i < field.size(); ++i) {
            field[i] = Engine::GameObject::Create("enemy");
            field[i]->transform().SetPosition({float(i % 60) * 2, float(i / 60) * 2 + 3});
            field[i]->AddComponent<Engine::Rigidbody2D>();
            Engine::Physics2D::IgnoreCollision(*heroBody,
                                               *field[i]->AddComponent<Engine::CircleCollider2D>());
        }
        Engine::Runtime::Frame(0.02f);  // the bodies' arrival settled
        double t0 = Bench::ThreadNanoseconds();
        Engine::Runtime::Frame(0.02f);
        const double steady = Bench::ThreadNanoseconds() - t0;
        t0 = Bench::ThreadNanoseconds();
        for (Engine::GameObject* o : field) Engine::GameObject::Destroy(o);
        Engine::Runtime::Frame(0.02f);
        differences.push_back((Bench::ThreadNanoseconds() - t0 - steady) / double(field.size()));
    }
    state.counters["per_object_ns"] = Bench::Median(differences);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_DestroyBodiesIgnoringTheHero)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// A fixed number of timed steps: the crowd keeps closing in while it is timed, so both worlds must
// be timed over the same steps to be timed on the same scene.
#define PHYSICS_SIZES ->Arg(300)->Arg(1000)->Arg(3000)->Iterations(50)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_PhysicsBare) PHYSICS_SIZES;
BENCHMARK(BM_PhysicsEngine) PHYSICS_SIZES;
BENCHMARK(BM_PhysicsRatio)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(1);

}  // namespace
