/*
 * Mirrors the live particles of a dispatcher's system into a fixed set of slots and draws a shape
 * for each. Birth claims a slot, the per-frame trigger refreshes it through UpdateShape, and Death
 * frees it; slotOf_ maps a particle id to its slot index so the last two can find it. The dirty
 * count rises with each mirrored birth, falls with each matched death and stops the drawing at 0.
 * OnEnable hooks the handlers up, LateUpdate frees the slots once the system stops, and OnDisable
 * unhooks and resets everything.
 */
#include "framework/effects/ParticleShapeFX.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/util/GameObjectExtensions.h"

namespace ZentrikEngine {

using namespace Dovrelle::Emberline;

// Allocates all slots at once on first use. With maxParticle at 0 or below the list stays empty
// and Birth mirrors nothing.
std::vector<ParticleInfo>& ParticleShapeFX::PSS() {
    if (pss.empty() && maxParticle > 0) {
        pss.assign(size_t(maxParticle), ParticleInfo{});
        slotOf_.reserve(size_t(maxParticle));
        firstFree_ = 0;
    }
    return pss;
}

// The bounds check keeps an id whose slot was cut off by a resize from giving a pointer past the
// end.
ParticleInfo* ParticleShapeFX::Find(uint32_t particleID) {
    auto it = slotOf_.find(particleID);
    return it == slotOf_.end() || it->second >= pss.size() ? nullptr : &pss[it->second];
}

void ParticleShapeFX::Mirror(ParticleInfo& slot, const Engine::Particle& particle,
                             const Engine::ParticleSystem* system) {
    slot.remainingLifeTime = particle.remainingLifetime;
    // Kept relative to this object, which the shapes are drawn from, whatever the system's space.
    Engine::Vector2 at{particle.position.x, particle.position.y};
    if (system) at = system->SimulationToWorld(at);
    // A particle at world (5, 3) with this object at (2, 1) is stored at (3, 2); z is taken over
    // unchanged.
    at -= transform().position();
    slot.position = {at.x, at.y, particle.position.z};
    slot.rotation = particle.rotation3D;
    float scale = transform().localScale().x;
    Engine::Vector3 size = system ? particle.GetCurrentSize3D(*system) : particle.startSize3D;
    slot.size = {size.x * scale, size.y * scale, size.z * scale};
}

void ParticleShapeFX::Birth(ParticleBirthInfo& info) {
    // No free slot lies below firstFree_, so the scan can start there instead of at 0.
    std::vector<ParticleInfo>& slots = PSS();
    while (firstFree_ < slots.size() && slots[firstFree_].Alive) ++firstFree_;
    if (firstFree_ >= slots.size()) return;  // every slot is live: not mirrored
    auto slot = slots.begin() + ptrdiff_t(firstFree_);
    // A slot freed by the system stopping still answers to its old id; it answers to the new one now.
    if (auto old = slotOf_.find(slot->particleID); old != slotOf_.end() && old->second == firstFree_)
        slotOf_.erase(old);
    slotOf_[info.particleID] = uint32_t(firstFree_);
    // Runs before the id, lifetime and position are written, so the controller still sees the
    // slot's previous values for those.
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
    // A particle that found no free slot at birth has no id here, so its death must not lower the
    // count.
    if (!slot) return;
    slot->Alive = false;
    size_t index = size_t(slot - pss.data());
    // Keeps the lower bound true: with slots 0 to 2 live and firstFree_ at 2, a death in slot 1
    // sets it to 1 and the next birth reuses that slot.
    firstFree_ = std::min(firstFree_, index);
    slotOf_.erase(info.particleID);
    if (--dirty <= 0) IsPlaying(false);
}

void ParticleShapeFX::EndParticle(DispatcherFrameEndInfo& info) {
    if (info.particleSystem && info.particleSystem->isPlaying()) return;
    // The ids stay known, so the deaths still to come count the effect down.
    for (ParticleInfo& p : pss) p.Alive = false;
    firstFree_ = 0;
}

void ParticleShapeFX::ClearAll() {
    IsPlaying(false);
    dirty = 0;
    for (ParticleInfo& p : pss) p.Alive = false;
    slotOf_.clear();
    firstFree_ = 0;
}

void ParticleShapeFX::Init() {
    if (shapeController) shapeController->Init(transform());
}

// Initialises the controller again on every call, when stopping as well as when starting.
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
    if (!pss.empty()) {
        pss.resize(size_t(std::max(maxParticle, 0)));
        std::erase_if(slotOf_, [this](const auto& entry) { return entry.second >= pss.size(); });
        // Zero is a valid lower bound whatever the new size; the next birth scans forward from it.
        firstFree_ = 0;
    }
    // The cast also gives null for an empty controller, so one is created then too; a controller
    // already of the right kind is kept.
    if (shapeType == ShapeType::Disc && !dynamic_cast<DiscController*>(shapeController.get()))
        shapeController = std::make_shared<DiscController>();
    if (shapeType == ShapeType::RegularPolygon &&
        !dynamic_cast<RegularPolygonController*>(shapeController.get()))
        shapeController = std::make_shared<RegularPolygonController>();
}

void ParticleShapeFX::OnEnable() {
    ShapeDrawer::OnEnable();
    if (!Dispatcher)
        Dispatcher = GameObjectExtensions::GetComponentInParents<ParticleEventDispatcher>(gameObject());
    ParticleEventDispatcher* d = Dispatcher.Get();
    if (!d) return;
    // Remembered apart from Dispatcher, so OnDisable unhooks from the object the listeners were
    // added to even if Dispatcher is reassigned.
    hooked_ = d;
    birthListener_ = d->birthCallback.AddListener([this](ParticleBirthInfo& i) { Birth(i); });
    deathListener_ = d->deathCallback.AddListener([this](ParticleDeathInfo& i) { Death(i); });
    frameTrigger_ =
        d->AddGlobalFrame([this](ParticleConditionalInfo& i) { UpdateShape(i); }, "ParticleShapeFX", true);
}

void ParticleShapeFX::OnDisable() {
    ShapeDrawer::OnDisable();
    if (ParticleEventDispatcher* d = hooked_.Get()) {
        d->birthCallback.RemoveListener(birthListener_);
        d->deathCallback.RemoveListener(deathListener_);
        d->RemoveGlobalTrigger(frameTrigger_, true);
    }
    hooked_ = nullptr;
    // With the listeners gone no death can free a slot any more, so everything is reset here.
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
