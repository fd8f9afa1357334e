#pragma once
// The engine's particle system: emission over time and in bursts from a point, circle or cone,
// lifetime, speed, size and colour over life, gravity and added velocity, in local, world or a
// custom simulation space. Particles are read and written in bulk with two per-particle custom data
// streams of 4-float vectors (stream 2 belongs to the particle-event dispatcher).
//
// Systems step once per frame after every component's Update (on scaled time, or unscaled with
// main.useUnscaledTime), so a component's Update sees the state of the previous step and what it
// writes takes effect at the next one. Simulate steps a system by hand and pauses its automatic
// stepping until the next Play (used to run effects while the game's time scale is 0).
// Storage is allocated once for main.maxParticles: stepping, emitting and the bulk reads and writes
// allocate nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleValues.h"

namespace Engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemCustomData { Custom1 = 0, Custom2 = 1 };
enum class ParticleSystemShapeType { Point = 0, Circle = 1, Cone = 2 };

struct ParticleBurst {
    float time = 0;         // seconds into the system's duration
    MinMaxFloat count{30};  // particles per cycle, truncated to an integer
    int cycleCount = 1;     // 0: repeat for the whole duration
    float repeatInterval = 0.01f;
    float probability = 1;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
        v("cycleCount", cycleCount);
        v("repeatInterval", repeatInterval);
        v("probability", probability);
    }
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;  // play whenever the object becomes enabled
        MinMaxFloat startLifetime{5};
        MinMaxFloat startSpeed{5};
        MinMaxFloat startSize{1};
        MinMaxFloat startRotation{0};  // degrees about z
        Color startColor;
        float gravityModifier = 0;  // times (0, -9.81)
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        Ref<GameObject> customSimulationSpace;  // the space of Custom
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Directions start from local +x (a system's facing); Circle emits outwards.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Circle;
        float radius = 1;
        float arc = 360;   // Circle: degrees from +x, counter-clockwise
        float angle = 25;  // Cone: half the spread, degrees
    };
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        Vector3 linear;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;  // a factor of the start size over the age; empty: the age itself
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ParticleGradient color;
    };
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxFloat angularVelocity{45};  // degrees per second about z
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;

    // Start (or resume) playing from the current time; a stopped system starts at time 0.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Stop emitting; StopEmittingAndClear also removes every particle.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Advance by t seconds at once, then stay paused. restart: play from time 0 with no particles
    // first; otherwise a stopped system stays as it is.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emit count particles now (up to the capacity).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    // Copies the live particles into out (at most size of them), in the system's order.
    int GetParticles(Particle* out, int size) const;
    int GetParticles(std::vector<Particle>& out) const { return GetParticles(out.data(), int(out.size())); }
    // The first n records become the live particles; custom data stays by index (new entries zero).
    void SetParticles(const Particle* particles, int n);
    void SetParticles(const std::vector<Particle>& particles, int n) { SetParticles(particles.data(), n); }
    // Fills out with one entry per live particle, same order; a new particle carries (0, 0, 0, 0).
    int GetCustomParticleData(std::vector<Vector4>& out, ParticleSystemCustomData stream) const;
    // Entry i goes to live particle i (extra entries are ignored).
    void SetCustomParticleData(const std::vector<Vector4>& data, ParticleSystemCustomData stream);
    // Sets one live particle's remaining lifetime in place (0: gone at the next step); nothing for an
    // index outside the live particles. O(1), for ending a particle between two bulk reads.
    void SetRemainingLifetime(int index, float remaining);
    // Changes whenever live particles may have moved to other indices (a step that removed some, a
    // bulk write, a clear); emitting appends and keeps it. An index read while this stayed the same
    // still names the same particle.
    uint32_t layoutVersion() const { return layoutVersion_; }

    // The live particles in place, for drawing (valid until the next step or write).
    std::span<const Particle> LiveParticles() const { return particles_; }

    // A position of the simulation space in world space, and back.
    Vector2 SimulationToWorld(Vector2 position) const;
    Vector2 WorldToSimulation(Vector2 position) const;

    // Systems enabled in the scenes, stepped each frame (for the renderer and diagnostics).
    static const std::vector<ParticleSystem*>& ActiveSystems();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Step(float dt);
    void EmitOne();
    void AdvanceEmission(float from, float to);
    void Reserve();
    const Transform* SpaceTransform() const;
    static void StepAll();

    std::vector<Particle> particles_;
    std::vector<Vector4> custom_[2];
    std::vector<int> burstCycles_;  // cycles fired this loop, per burst
    float time_ = 0;
    uint32_t layoutVersion_ = 0;
    float emitAccumulator_ = 0;
    bool playing_ = false, emitting_ = false, paused_ = false;
    bool registered_ = false;
    std::vector<ParticleSystem*> family_;  // this system and those below it, for the calls on all of them
};

}  // namespace Engine
