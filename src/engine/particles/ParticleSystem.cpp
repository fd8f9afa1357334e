/*
 * Emits, moves and removes the particles of each system. Enabled systems sit in one shared list
 * that a single frame hook walks, stepping those that play and are not paused; Simulate drives the
 * same Step by hand. Step ages and moves the live particles first, packing the survivors to the
 * front, then advances the emission clock, which adds new ones through Emit. The custom data
 * streams hold one entry per particle at the same index, so code that resizes the particle list
 * must resize them too. A system may go on playing without emitting until its last particle is
 * gone.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
constexpr float Gravity = -9.81f;
// Simulate splits long spans so that emission and motion keep their shape.
constexpr float SimulateStep = 1.0f / 50.0f;
constexpr int SimulateMaxSteps = 500;
}  // namespace

// Worked out on request; the stored start size is not changed. A particle with 0.5 s left of a 2 s
// life is evaluated at 0.75.
Vector3 Particle::GetCurrentSize3D(const ParticleSystem& system) const {
    if (!system.sizeOverLifetime.enabled) return startSize3D;
    return startSize3D * system.sizeOverLifetime.size.Evaluate(NormalizedAge());
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    if (!system.colorOverLifetime.enabled) return startColor;
    return startColor * system.colorOverLifetime.color.Evaluate(NormalizedAge());
}

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() {
    return Systems();
}

void ParticleSystem::Awake() {
    Reserve();
}

void ParticleSystem::OnEnable() {
    // One hook serves all systems, so it is added only by the first system ever enabled.
    static bool hooked = false;
    if (!hooked) {
        Runtime::AddHook(FramePhase::Update, &ParticleSystem::StepAll);
        hooked = true;
    }
    if (!registered_) {
        Systems().push_back(this);
        registered_ = true;
    }
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (registered_) {
        std::erase(Systems(), this);
        registered_ = false;
    }
    // A switched-off effect shows nothing when it comes back (pooled effects replay from the start).
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    paused_ = false;
}

void ParticleSystem::OnDestroy() {
    if (registered_) std::erase(Systems(), this);
    registered_ = false;
}

void ParticleSystem::StepAll() {
    for (ParticleSystem* system : Systems()) {
        if (!system->playing_ || system->paused_) continue;
        float dt = system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // The speed factor applies here only; Simulate passes its time to Step unscaled.
        system->Step(dt * system->main.simulationSpeed);
    }
}

// Makes room for maxParticles up front so that emission need not reallocate. It is called again
// before particles are added because the limit may have been raised; a lowered limit gives no
// memory back.
void ParticleSystem::Reserve() {
    size_t capacity = size_t(std::max(main.maxParticles, 0));
    if (particles_.capacity() >= capacity) return;
    particles_.reserve(capacity);
    for (auto& stream : custom_) stream.reserve(capacity);
}

// family is the caller's own list, refilled each time: after the first call it has the room it
// needs, so stepping a system with its children by hand every frame allocates nothing.
template <class Fn>
static void ForSelfAndChildren(ParticleSystem& self, bool withChildren, std::vector<ParticleSystem*>& family,
                               Fn&& fn) {
    // This path leaves family alone, so a callback may call Clear(false) or Play(false) while the
    // list is being walked. A nested call with children on the same system would refill that list
    // under the loop.
    if (!withChildren) {
        fn(self);
        return;
    }
    std::vector<ParticleSystem*>& all = family;
    all.clear();
    self.gameObject().GetComponentsInChildren(all);
    // The system itself is put in front if the query left it out, so the call acts on it in either
    // case.
    if (std::find(all.begin(), all.end(), &self) == all.end()) all.insert(all.begin(), &self);
    for (ParticleSystem* s : all) fn(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, family_, [](ParticleSystem& s) {
        // Resuming keeps the clock, the emission carry and the burst counts.
        if (s.paused_) {
            s.paused_ = false;
            s.playing_ = true;
            return;
        }
        // A system that is still emitting is left as it is. One that only has particles left over
        // starts its clock again and keeps those particles.
        if (s.playing_ && s.emitting_) return;
        s.Reserve();
        s.time_ = 0;
        s.emitAccumulator_ = 0;
        s.burstCycles_.assign(s.emission.bursts.size(), 0);
        s.playing_ = s.emitting_ = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, family_, [](ParticleSystem& s) {
        // A system at rest must not be marked paused, or its next Play would take the resume path
        // and skip the reset.
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(*this, withChildren, family_, [behavior](ParticleSystem& s) {
        // Must come before Clear, which ends playing only for a system that no longer emits.
        // Without clearing, the live particles play out and Step ends playing after the last.
        s.emitting_ = false;
        s.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.Clear(false);
        if (s.particles_.empty()) s.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(*this, withChildren, family_, [](ParticleSystem& s) {
        s.particles_.clear();
        for (auto& stream : s.custom_) stream.clear();
        // Indices held from before no longer name the same particles.
        ++s.layoutVersion_;
        if (!s.emitting_) s.playing_ = false;
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSelfAndChildren(*this, withChildren, family_, [t, restart](ParticleSystem& s) {
        if (restart) {
            s.Clear(false);
            s.paused_ = false;
            // With these flags down, Play takes neither its resume path nor its early return and
            // starts from time 0.
            s.playing_ = s.emitting_ = false;
            s.Play(false);
        }
        if (!s.playing_) return;  // a stopped system has nothing to advance
        if (t > 0) {
            // 0.05 s is run as 3 steps of about 0.017 s. Beyond 10 s the cap makes the steps
            // longer instead: 20 s becomes 500 steps of 0.04 s.
            int steps = std::clamp(int(std::ceil(t / SimulateStep)), 1, SimulateMaxSteps);
            float step = t / float(steps);
            for (int i = 0; i < steps && s.playing_; ++i) s.Step(step);
        }
        // Paused, so that the frame hook does not advance it as well. A further Simulate still
        // works, since it tests only playing_, and Play resumes from here.
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) EmitOne();
    // Lets the frame hook step particles emitted by hand in a system that was never played. As
    // emitting_ stays as it was, such a system stops when they are gone.
    if (!particles_.empty()) playing_ = true;
}

// Null stands for world space, which is also the fallback for a custom space with no object set.
const Transform* ParticleSystem::SpaceTransform() const {
    switch (main.simulationSpace) {
        case ParticleSystemSimulationSpace::Local:
            return &transform();
        case ParticleSystemSimulationSpace::Custom:
            return main.customSimulationSpace ? &main.customSimulationSpace->transform() : nullptr;
        case ParticleSystemSimulationSpace::World:
            break;
    }
    return nullptr;
}

Vector2 ParticleSystem::SimulationToWorld(Vector2 position) const {
    const Transform* space = SpaceTransform();
    return space ? space->TransformPoint(position) : position;
}

Vector2 ParticleSystem::WorldToSimulation(Vector2 position) const {
    const Transform* space = SpaceTransform();
    return space ? space->InverseTransformPoint(position) : position;
}

void ParticleSystem::EmitOne() {
    float lifetime = main.startLifetime.Evaluate();
    // No particle is made, so a call to Emit may add fewer than its count.
    if (lifetime <= 0) return;
    // With the shape off, particles head along the system's own +x.
    Vector2 point, direction{1, 0};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Point:
                direction = Random::onUnitCircle();
                break;
            case ParticleSystemShapeType::Circle: {
                float a = Random::Range(0.0f, shape.arc) * Deg2Rad;
                direction = {std::cos(a), std::sin(a)};
                // The square root spreads points evenly over the disc: a random value of 0.25
                // gives half the radius, which encloses a quarter of the area. Without it they
                // would crowd the centre.
                point = direction * (shape.radius * std::sqrt(Random::value()));
                break;
            }
            case ParticleSystemShapeType::Cone:
                direction = Vector2{1, 0}.Rotated(Random::Range(-shape.angle, shape.angle));
                point = {0, Random::Range(-shape.radius, shape.radius)};
                break;
        }
    }
    if (main.simulationSpace != ParticleSystemSimulationSpace::Local) {
        // Emission happens at the system's placement; the particle then lives in its space. The
        // direction goes through the whole placement, so a mirrored system (a negative scale of its
        // own or of a parent) emits mirrored; the speed stays the start speed whatever the scale.
        const Vector2 local = point;
        point = transform().TransformPoint(local);
        direction = (transform().TransformPoint(local + direction) - point).Normalized();
        if (const Transform* space = SpaceTransform()) {
            const Vector2 inSpace = space->InverseTransformPoint(point);
            direction = (space->InverseTransformPoint(point + direction) - inSpace).Normalized();
            point = inSpace;
        }
    }
    Vector2 velocity = direction * main.startSpeed.Evaluate();
    Particle p;
    p.position = point;
    p.velocity = velocity;
    p.rotation3D = {0, 0, main.startRotation.Evaluate()};
    if (rotationOverLifetime.enabled)
        p.angularVelocity3D = {0, 0, rotationOverLifetime.angularVelocity.Evaluate()};
    p.startLifetime = p.remainingLifetime = lifetime;
    float size = main.startSize.Evaluate();
    p.startSize3D = {size, size, size};
    p.startColor = main.startColor;
    p.randomSeed = uint32_t(Random::NextBits());
    // Set at birth so that totalVelocity is right before the first step.
    if (velocityOverLifetime.enabled) p.animatedVelocity = velocityOverLifetime.linear;
    particles_.push_back(p);
    for (auto& stream : custom_) stream.push_back(Vector4{});
}

void ParticleSystem::AdvanceEmission(float from, float to) {
    if (!emission.enabled) return;
    emitAccumulator_ += emission.rateOverTime * (to - from);
    if (emitAccumulator_ >= 1) {
        // The fraction is carried over: a rate of 10 over 0.25 s gives 2.5, so 2 are emitted now
        // and 0.5 counts towards the next step.
        int n = int(emitAccumulator_);
        emitAccumulator_ -= float(n);
        Emit(n);
    }
    // Keeps the index below in range when bursts are added or removed during play; the counts then
    // start again from 0.
    if (burstCycles_.size() != emission.bursts.size()) burstCycles_.assign(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        for (;;) {
            int done = burstCycles_[i];
            if (b.cycleCount > 0 && done >= b.cycleCount) break;
            // The floor on the interval keeps the time rising, so a burst with no cycle limit
            // still reaches the end of the loop. With time 0.5 and interval 0.2 the third cycle
            // falls at 0.9.
            float at = b.time + float(done) * std::max(b.repeatInterval, 1e-4f);
            // The end is exclusive: a burst due exactly at it waits for the next span and so does
            // not fire twice.
            if (at >= to || at >= main.duration) break;
            // Counted before the chance is drawn, so a cycle that fails its draw is not tried
            // again.
            ++burstCycles_[i];
            if (b.probability >= 1 || Random::value() < b.probability) Emit(int(b.count.Evaluate()));
        }
    }
}

void ParticleSystem::Step(float dt) {
    // Age and move; particles whose life is over (or was ended by a write) go, keeping the order.
    size_t kept = 0;
    const float fall = Gravity * main.gravityModifier * dt;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        // Velocity changes before position, so this step's fall already counts in the move below.
        p.velocity.y += fall;
        p.animatedVelocity = velocityOverLifetime.enabled ? velocityOverLifetime.linear : Vector3{};
        p.position = p.position + p.totalVelocity() * dt;
        p.rotation3D = p.rotation3D + p.angularVelocity3D * dt;
        // Survivors move down over the removed ones, each with its custom data.
        if (kept != i) {
            particles_[kept] = p;
            custom_[0][kept] = custom_[0][i];
            custom_[1][kept] = custom_[1][i];
        }
        ++kept;
    }
    // Removal can shift indices. Emission only appends, so it leaves the version alone.
    if (kept != particles_.size()) ++layoutVersion_;
    particles_.resize(kept);
    custom_[0].resize(kept);
    custom_[1].resize(kept);

    // Emission follows the motion, so new particles stay where they were born until the next step.
    if (emitting_ && dt > 0) {
        // The floor makes the loop below end even for a looping system with a duration of 0.
        float duration = std::max(main.duration, 0.01f);
        float from = time_, to = time_ + dt;
        // A step may cross the end of one or more loops. With duration 1, time 0.9 and dt 0.3 it
        // covers 0.9 to 1, resets the bursts, covers 0 to 0.2 and leaves the time at 0.2.
        for (;;) {
            AdvanceEmission(from, std::min(to, duration));
            if (to < duration) {
                time_ = to;
                break;
            }
            if (!main.loop) {
                time_ = duration;
                emitting_ = false;
                break;
            }
            to -= duration;
            from = 0;
            std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    // A negative size copies nothing and returns 0.
    int n = std::min(size, int(particles_.size()));
    std::copy_n(particles_.begin(), std::max(n, 0), out);
    return std::max(n, 0);
}

void ParticleSystem::SetParticles(const Particle* particles, int n) {
    n = std::clamp(n, 0, std::max(main.maxParticles, 0));
    Reserve();
    particles_.assign(particles, particles + n);
    // Custom data stays with its index, not with the particle that held it before; added entries
    // are blank.
    for (auto& stream : custom_) stream.resize(size_t(n));
    ++layoutVersion_;
    if (n > 0) playing_ = true;
}

// The particle stays in the list until the next step, so ending several in a row does not shift
// indices. An index out of range is ignored.
void ParticleSystem::SetRemainingLifetime(int index, float remaining) {
    if (index >= 0 && size_t(index) < particles_.size())
        particles_[size_t(index)].remainingLifetime = remaining;
}

int ParticleSystem::GetCustomParticleData(std::vector<Vector4>& out, ParticleSystemCustomData stream) const {
    const auto& data = custom_[int(stream)];
    out.assign(data.begin(), data.end());
    return int(out.size());
}

void ParticleSystem::SetCustomParticleData(const std::vector<Vector4>& data,
                                           ParticleSystemCustomData stream) {
    auto& target = custom_[int(stream)];
    // Surplus entries are dropped and a short list leaves the rest unchanged, so the stream keeps
    // the length of the particle list.
    size_t n = std::min(data.size(), target.size());
    std::copy_n(data.begin(), n, target.begin());
}

}  // namespace Engine
