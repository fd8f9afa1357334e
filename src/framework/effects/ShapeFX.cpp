#include "framework/effects/ShapeFX.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace ZentrikEngine {

ENGINE_REGISTER_TYPE(SpawnCircleModule);

namespace {
double Now() {
    return Engine::Time::time();
}
}  // namespace

void SpawnCircleModule::PointSpawn(ParticleInfo& particle, int, int) {
    Engine::Vector2 p = Engine::Random::insideUnitCircle() * radius;
    particle.position = {p.x, p.y, 0};
}

// ---------------- emission ----------------

void EmissionShapeModule::Init(ShapeEffectMain& emitter) {
    // No rate gives an endless wait: only the bursts spawn.
    timeSpawn = spawnOverTime > 0 ? 1.0 / spawnOverTime : std::numeric_limits<double>::infinity();
    nextTimeSpawn = Now() + timeSpawn;
    for (Burst& b : bursts) {
        b.Init();
        b.Update(emitter);  // a burst without delay fires on Play
    }
}

void EmissionShapeModule::Update(ShapeEffectMain& emitter) {
    double now = Now();
    if (now >= nextTimeSpawn) {
        nextTimeSpawn = now + timeSpawn;
        emitter.Spawn(1);
    }
    for (Burst& b : bursts) b.Update(emitter);
}

void EmissionShapeModule::Burst::Init() {
    nextTimeSpawn = Now() + delay.Random();
    countSpawn = loop.Random();
}

void EmissionShapeModule::Burst::Update(ShapeEffectMain& emitter) {
    if (countSpawn <= 0 || Now() < nextTimeSpawn) return;
    nextTimeSpawn = Now() + intervalRepeatTime;
    Spawn(emitter);
}

void EmissionShapeModule::Burst::Spawn(ShapeEffectMain& emitter) {
    --countSpawn;
    emitter.Spawn(count.Random());
}

// ---------------- one emitter ----------------

void ShapeEffectMain::Init() {
    pss.assign(size_t(std::max(maxParticle, 0)), ParticleInfo{});
    if (spawnShape) spawnShape->Init(*this);
    emissionModule.Init(*this);
    if (shapeController) shapeController->Init(*this);
}

void ShapeEffectMain::Spawn(int count) {
    // Disc and polygon emitters spawn alike; their controller decides the shape.
    for (int i = 0; i < count; ++i) {
        auto slot = std::find_if(pss.begin(), pss.end(), [](const ParticleInfo& p) { return !p.Alive; });
        if (slot == pss.end()) continue;
        float life = float(lifeTime.Random());
        slot->lifeTime = slot->remainingLifeTime = life;
        slot->Alive = slot->ValidInfo = true;
        // Self-emitted particles have no system to take a size from: they draw at their
        // controller's radius (size 1), unturned.
        slot->size = {1, 1, 1};
        slot->rotation = {};
        if (shapeController) shapeController->InitEmission(*slot);
        if (spawnShape) spawnShape->PointSpawn(*slot, i, count);
    }
}

void ShapeEffectMain::DrawShape() {
    emissionModule.Update(*this);
    float dt = Engine::Time::deltaTime();
    for (ParticleInfo& p : pss) {
        if (!p.Alive || !p.ValidInfo) continue;
        p.remainingLifeTime -= dt;
        if (p.remainingLifeTime <= 0) p.Alive = false;
        // Drawn once more on the frame its life runs out.
        if (shapeController) {
            shapeController->Update(p);
            shapeController->DrawShape(p);
        }
    }
}

// ---------------- the effect ----------------

void ShapeFX::Play() {
    for (ShapeEffectMain& main : mains) {
        main.mainBehavior = this;
        main.Init();
    }
    IsPlaying(true);
}

void ShapeFX::DrawShapes(const Engine::Camera& camera) {
    if (!isPlaying_) return;
    Engine::ShapeDraw::Command command(camera);
    for (ShapeEffectMain& main : mains) main.DrawShape();
}

}  // namespace ZentrikEngine
