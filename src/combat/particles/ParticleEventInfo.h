#pragma once
// The records the particle-event dispatcher hands to its handlers, and the listener lists they are
// delivered on. The dispatcher owns one record of each kind and fills it again before every delivery:
// a handler that wants a value past its call copies it. Handlers change a particle by writing a
// changed copy into particles[index]; the dispatcher writes the array back at the end of its pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/particles/Particle.h"

namespace Engine {
class ParticleSystem;
}

namespace Dovrelle::Emberline {

class ParticleEventDispatcher;

// The per-particle data of a handler derives from this; the dispatcher never looks inside.
class ParticleInfoClientData {
public:
    virtual ~ParticleInfoClientData() = default;
};
using ClientDataPtr = std::shared_ptr<ParticleInfoClientData>;

// Fixed uids of the dispatcher's own records; trigger uids start above 256.
namespace EventUid {
inline constexpr int FrameStart = 1;
inline constexpr int FrameEnd = 2;
inline constexpr int Birth = 128;
inline constexpr int Death = 129;
}  // namespace EventUid

struct ParticleEventInfo {
    ParticleEventDispatcher* dispatcher = nullptr;
    Engine::ParticleSystem* particleSystem = nullptr;
    std::vector<Engine::Particle>* particles = nullptr;  // the dispatcher's array of this pass
    int index = 0;                                       // the particle's place in particles
    Engine::Particle particle;                           // a copy of its record
    uint32_t particleID = 0;
    int uid = 0;
    ClientDataPtr clientData;  // the particle's single client-data slot

protected:
    ParticleEventInfo() = default;
};

struct ParticleBirthInfo : ParticleEventInfo {};
struct ParticleConditionalInfo : ParticleEventInfo {};
struct CustomTriggerInfo : ParticleEventInfo {
    bool doTrigger = false;  // the evaluator's answer; false at the start of each delivery
};

struct ParticleDeathInfo {
    ParticleEventDispatcher* dispatcher = nullptr;
    Engine::ParticleSystem* particleSystem = nullptr;
    uint32_t particleID = 0;
    Engine::Particle particle;  // the last record read while it was alive
    ClientDataPtr clientData;
    int uid = EventUid::Death;
};

struct DispatcherEventInfo {
    ParticleEventDispatcher* dispatcher = nullptr;
    Engine::ParticleSystem* particleSystem = nullptr;
    int uid = 0;

protected:
    DispatcherEventInfo() = default;
};
struct DispatcherFrameStartInfo : DispatcherEventInfo {};
struct DispatcherFrameEndInfo : DispatcherEventInfo {};

// Listener lists: add, remove, remove all and invoke, in the order listeners were added.
using ParticleBirthEvent = Engine::CallbackList<ParticleBirthInfo&>;
using ParticleDeathEvent = Engine::CallbackList<ParticleDeathInfo&>;
using ParticleConditionalEvent = Engine::CallbackList<ParticleConditionalInfo&>;
using CustomTriggerEvent = Engine::CallbackList<CustomTriggerInfo&>;
using DispatcherFrameStartEvent = Engine::CallbackList<DispatcherFrameStartInfo&>;
using DispatcherFrameEndEvent = Engine::CallbackList<DispatcherFrameEndInfo&>;

}  // namespace Dovrelle::Emberline
