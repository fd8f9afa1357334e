#pragma once
// A self-emitting vector-shape effect: one or more emitters (ShapeEffectMain) spawn particles over
// time and in bursts at random points of a circle, age them and draw them with their shape
// controller. Spawning and ageing happen in the per-camera draw step, once per camera draw.
//
// Cost: an emitter's slots are a fixed array of maxParticle plain records made by Play; a spawn
// takes the first free slot (a linear search), a draw walks every slot once.

#include <limits>
#include <memory>
#include <vector>

#include "engine/Serialization.h"
#include "engine/render/ShapeDraw.h"
#include "framework/effects/ShapeEmissionController.h"
#include "framework/effects/ShapeParticleData.h"

namespace ZentrikEngine {

class ShapeEffectMain;
class ShapeFX;

class SpawnShapeModule : public Engine::Serializable {
public:
    // Places a new particle (index of count spawned together).
    virtual void PointSpawn(ParticleInfo& particle, int index, int count) = 0;
    virtual void Init(ShapeEffectMain& emitter) {}
};

// A uniform random point inside a circle of radius around the effect object.
class SpawnCircleModule : public SpawnShapeModule {
    ENGINE_SERIALIZABLE(SpawnCircleModule)
public:
    float radius = 1;
    template <class V>
    void Fields(V& v) {
        v("radius", radius);
    }
    void PointSpawn(ParticleInfo& particle, int index, int count) override;
};

class EmissionShapeModule {
public:
    struct Burst {
        IntRange delay{0, 0};  // seconds
        IntRange count{1, 1};  // particles per burst
        IntRange loop{1, 1};   // bursts
        float intervalRepeatTime = 0.01f;
        double nextTimeSpawn = 0;
        int countSpawn = 0;  // bursts left

        void Init();
        void Update(ShapeEffectMain& emitter);
        void Spawn(ShapeEffectMain& emitter);

        template <class V>
        void Fields(V& v) {
            v("delay", delay);
            v("count", count);
            v("loop", loop);
            v("intervalRepeatTime", intervalRepeatTime);
        }
    };

    float spawnOverTime = 1;  // particles per second; 0: only bursts
    std::vector<Burst> bursts;
    double timeSpawn = 0;  // seconds between single spawns
    double nextTimeSpawn = 0;

    virtual ~EmissionShapeModule() = default;
    virtual void Init(ShapeEffectMain& emitter);
    void Update(ShapeEffectMain& emitter);

    template <class V>
    void Fields(V& v) {
        v("spawnOverTime", spawnOverTime);
        v("bursts", bursts);
    }
};

class ShapeEffectMain {
public:
    ShapeFX* mainBehavior = nullptr;  // set by Play
    int maxParticle = 1000;
    IntRange lifeTime{1, 1};  // seconds
    std::shared_ptr<SpawnShapeModule> spawnShape = std::make_shared<SpawnCircleModule>();
    EmissionShapeModule emissionModule;
    ShapeType shapeType = ShapeType::RegularPolygon;
    std::shared_ptr<ShapeEmissionController> shapeController;
    std::vector<ParticleInfo> pss;

    // New empty slots, then the spawn shape, the emission and the controller start.
    void Init();
    void Spawn(int count);
    // Emits what is due, ages every live particle by the frame's scaled time and draws it.
    void DrawShape();

    template <class V>
    void Fields(V& v) {
        v("maxParticle", maxParticle);
        v("lifeTime", lifeTime);
        v("spawnShape", spawnShape);
        v("emissionModule", emissionModule);
        v("shapeType", shapeType);
        v("shapeController", shapeController);
    }
};

class ShapeFX : public Engine::ShapeDrawer {
public:
    std::vector<ShapeEffectMain> mains;

    void Play();
    void Stop() { IsPlaying(false); }
    bool IsPlaying() const { return isPlaying_; }
    void IsPlaying(bool value) { isPlaying_ = value; }

    void DrawShapes(const Engine::Camera& camera) override;

private:
    bool isPlaying_ = false;
};

}  // namespace ZentrikEngine
