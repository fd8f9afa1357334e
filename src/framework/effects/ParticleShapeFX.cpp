#include "framework/effects/ParticleShapeFX.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/util/GameObjectExtensions.h"

namespace ZentrikEngine {

using namespace Dovrelle::Emberline;

std::vector<ParticleInfo>& ParticleShapeFX::PSS() {
    if (pss.empty() && maxParticle > 0) pss.assign(size_t(maxParticle), ParticleInfo{});
    return pss;
}

ParticleInfo* ParticleShapeFX::Find(uint32_t particleID) {
    for (ParticleInfo& p : PSS())
        if (p.particleID == particleID && particleID != 0 && p.ValidInfo) return &p;
    return nullptr;
}

void ParticleShapeFX::Mirror(ParticleInfo& slot, const Engine::Particle& particle,
                             const Engine::ParticleSystem* system) {
    slot.remainingLifeTime = particle.remainingLifetime;
    // Kept relative to this object, which the shapes are drawn from, whatever the system's space.
    Engine::Vector2 at{particle.position.x, particle.position.y};
    if (system) at = system->SimulationToWorld(at);
    at -= transform().position();
    slot.position = {at.x, at.y, particle.position.z};
    slot.rotation = particle.rotation3D;
    float scale = transform().localScale().x;
    Engine::Vector3 size = system ? particle.GetCurrentSize3D(*system) : particle.startSize3D;
    slot.size = {size.x * scale, size.y * scale, size.z * scale};
}

void ParticleShapeFX::Birth(ParticleBirthInfo& info) {
    std::vector<ParticleInfo>& slots = PSS();
    auto slot = std::find_if(slots.begin(), slots.end(), [](const ParticleInfo& p) { return !p.Alive; });
    if (slot == slots.end()) return;  // every slot is live: not mirrored
    if (shapeController) shapeController->InitEmission(*slot);
    slot->particleID = info.particleID;
    slot->Alive = slot->ValidInfo = true;
    slot->lifeTime = info.particle.startLifetime;
    Mirror(*slot, info.particle, info.particleSystem);
    ++dirty;
    if (!_isPlaying) IsPlaying(true);
}

void ParticleShapeFX::UpdateShape(ParticleConditionalInfo& info) {
    ParticleInfo* slot = Find(info.particleID);
    if (!slot || !slot->Alive) return;
    Mirror(*slot, info.particle, info.particleSystem);
    if (shapeController) shapeController->Update(*slot);
}

void ParticleShapeFX::Death(ParticleDeathInfo& info) {
    ParticleInfo* slot = Find(info.particleID);
    if (!slot) return;
    slot->Alive = false;
    // The id goes with the particle: the dispatcher hands ids out again once nothing is tracked,
    // and a later particle of the same id must not find this free slot first.
    slot->particleID = 0;
    if (--dirty <= 0) IsPlaying(false);
}

void ParticleShapeFX::EndParticle(DispatcherFrameEndInfo& info) {
    if (info.particleSystem && info.particleSystem->isPlaying()) return;
    for (ParticleInfo& p : pss) p.Alive = false;
}

void ParticleShapeFX::ClearAll() {
    IsPlaying(false);
    dirty = 0;
    for (ParticleInfo& p : pss) p.Alive = false;
}

void ParticleShapeFX::Init() {
    if (shapeController) shapeController->Init(transform());
}

void ParticleShapeFX::IsPlaying(bool value) {
    _isPlaying = value;
    Init();
}

void ParticleShapeFX::DrawShape() {
    if (!shapeController) return;
    for (const ParticleInfo& p : pss)
        if (p.Alive && p.ValidInfo) shapeController->DrawShape(p);
}

void ParticleShapeFX::DrawShapes(const Engine::Camera& camera) {
    if (!_isPlaying) return;
    Engine::ShapeDraw::Command command(camera);
    DrawShape();
}

void ParticleShapeFX::OnValidate() {
    if (!pss.empty()) pss.resize(size_t(std::max(maxParticle, 0)));
    if (shapeType == ShapeType::Disc && !dynamic_cast<DiscController*>(shapeController.get()))
        shapeController = std::make_shared<DiscController>();
    if (shapeType == ShapeType::RegularPolygon && !dynamic_cast<RegularPolygonController*>(shapeController.get()))
        shapeController = std::make_shared<RegularPolygonController>();
}

void ParticleShapeFX::OnEnable() {
    ShapeDrawer::OnEnable();
    if (!Dispatcher) Dispatcher = GameObjectExtensions::GetComponentInParents<ParticleEventDispatcher>(gameObject());
    ParticleEventDispatcher* d = Dispatcher.Get();
    if (!d) return;
    hooked_ = d;
    birthListener_ = d->birthCallback.AddListener([this](ParticleBirthInfo& i) { Birth(i); });
    deathListener_ = d->deathCallback.AddListener([this](ParticleDeathInfo& i) { Death(i); });
    frameTrigger_ = d->AddGlobalFrame([this](ParticleConditionalInfo& i) { UpdateShape(i); }, "ParticleShapeFX",
                                      true);
}

void ParticleShapeFX::OnDisable() {
    ShapeDrawer::OnDisable();
    if (ParticleEventDispatcher* d = hooked_.Get()) {
        d->birthCallback.RemoveListener(birthListener_);
        d->deathCallback.RemoveListener(deathListener_);
        d->RemoveGlobalTrigger(frameTrigger_, true);
    }
    hooked_ = nullptr;
    ClearAll();
}

void ParticleShapeFX::LateUpdate() {
    // The frame's end for the mirrored system: after every system has stepped this frame.
    ParticleEventDispatcher* d = hooked_.Get();
    if (!d) return;
    DispatcherFrameEndInfo info;
    info.dispatcher = d;
    info.particleSystem = d->GetParticleSystem();
    EndParticle(info);
}

}  // namespace ZentrikEngine
