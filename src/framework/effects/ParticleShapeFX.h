#pragma once
// Draws a particle system's particles as vector shapes: one slot per live particle, filled at its
// birth, refreshed on every dispatcher pass and freed at its death, and a shape drawn in each live
// slot for every camera. The effect listens to the particle-event dispatcher on its object (or
// above it): births and deaths through the dispatcher's callback lists, the per-pass refresh
// through a global per-frame trigger, and the end of the frame after the systems have stepped.
//
// Cost: slots are a fixed array of maxParticle plain records made on first use. A birth takes the
// first free slot, searching on from the lowest slot that may be free; a refresh or death finds its
// slot through a table of ids, so a pass over n particles costs O(n), not O(n^2). The table keeps its
// buckets for maxParticle ids; a frame draws each live slot once.

#include <memory>
#include <unordered_map>
#include <vector>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/Handle.h"
#include "engine/render/ShapeDraw.h"
#include "framework/effects/ShapeEmissionController.h"
#include "framework/effects/ShapeParticleData.h"

namespace ZentrikEngine {

class ParticleShapeFX : public Engine::ShapeDrawer {
public:
    int maxParticle = 1000;
    ShapeType shapeType = ShapeType::Disc;
    std::shared_ptr<ShapeEmissionController> shapeController;
    // The dispatcher mirrored; when empty, the one on this object or above it.
    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> Dispatcher;
    int dirty = 0;  // live mirrored particles

    void Birth(Dovrelle::Emberline::ParticleBirthInfo& info);
    void Death(Dovrelle::Emberline::ParticleDeathInfo& info);
    void UpdateShape(Dovrelle::Emberline::ParticleConditionalInfo& info);
    void EndParticle(Dovrelle::Emberline::DispatcherFrameEndInfo& info);
    void EndParticle1() {}
    void ClearAll();
    void Init();
    bool IsPlaying() const { return _isPlaying; }
    void IsPlaying(bool value);
    std::vector<ParticleInfo>& PSS();
    void DrawShape();
    // The editor's check of the settings: slots follow maxParticle and the controller the shape type.
    void OnValidate();

    void DrawShapes(const Engine::Camera& camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Mirror(ParticleInfo& slot, const Engine::Particle& particle, const Engine::ParticleSystem* system);
    ParticleInfo* Find(uint32_t particleID);

    std::vector<ParticleInfo> pss;
    std::unordered_map<uint32_t, uint32_t> slotOf_;  // particle id to its slot, for live slots
    size_t firstFree_ = 0;                           // no slot below it is free
    bool _isPlaying = false;
    Dovrelle::Emberline::ParticleBirthEvent::Id birthListener_ = 0;
    Dovrelle::Emberline::ParticleDeathEvent::Id deathListener_ = 0;
    int frameTrigger_ = 0;
    Engine::Ref<Dovrelle::Emberline::ParticleEventDispatcher> hooked_;
};

}  // namespace ZentrikEngine
