#pragma once
// A few settings of the particle system on its own object exposed as numbers that other code writes
// (stat bindings, weapon shapers); each write reaches the system at once.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/particles/ParticleSystem.h"

namespace GRV::Scripts::Core {

class DoubleControlParticleInfo : public Engine::Component {
public:
    // The particle system on this object, taken on first use.
    Engine::ParticleSystem* PS() {
        if (!taken_) {
            ps_ = GetComponent<Engine::ParticleSystem>();
            taken_ = true;
        }
        return ps_.Get();
    }

    // The first burst's count, truncated (a system without a burst gets one at time 0).
    void BurstCount(double value) {
        if (Engine::ParticleBurst* burst = FirstBurst()) burst->count = float(int(value));
    }
    // The first burst's number of cycles, truncated (0: for the whole duration).
    void BurstCycle(double value) {
        if (Engine::ParticleBurst* burst = FirstBurst()) burst->cycleCount = int(value);
    }
    void ShapeRadius(double value) {
        if (Engine::ParticleSystem* ps = PS()) ps->shape.radius = float(value);
    }
    void SpeedStart(double value) {
        if (Engine::ParticleSystem* ps = PS()) ps->main.startSpeed = float(value);
    }
    void Duration(double value) {
        if (Engine::ParticleSystem* ps = PS()) ps->main.duration = float(value);
    }

private:
    Engine::ParticleBurst* FirstBurst() {
        Engine::ParticleSystem* ps = PS();
        if (!ps) return nullptr;
        if (ps->emission.bursts.empty())
            ps->emission.bursts.push_back(Engine::ParticleBurst{0, 1.0f, 1, 0.01f, 1});
        return &ps->emission.bursts.front();
    }

    Engine::Ref<Engine::ParticleSystem> ps_;
    bool taken_ = false;
};

}  // namespace GRV::Scripts::Core
