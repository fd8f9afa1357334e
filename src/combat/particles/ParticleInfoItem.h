#pragma once
// The dispatcher's record of one tracked particle. Records are reused from particle to particle, so
// their lists keep their room and a birth in a steady stream allocates nothing.

#include <string>
#include <utility>
#include <vector>

#include "combat/particles/EventTrigger.h"
#include "combat/particles/GOAttachment.h"
#include "combat/particles/ParticleEventInfo.h"
#include "engine/Math.h"
#include "engine/particles/Particle.h"

namespace Dovrelle::Emberline {

struct ParticleInfoItem {
    bool dispatchEvents = true;  // false: no triggers, no death event (attachments still move)
    bool keep = false;           // seen in this pass
    Engine::Particle particle;   // as last read
    float timeLived = 0;         // seconds, scaled time
    float distanceTraveled = 0;  // in the system's simulation space
    Engine::Vector3 prevPosition;
    std::vector<EventTriggerState> triggerStates;
    // Nothing until the first attachment (hasAttachments false); an empty list once all were removed.
    std::vector<GOAttachment> attachments;
    bool hasAttachments = false;
    ClientDataPtr clientData;
    std::vector<std::pair<std::string, ClientDataPtr>> clientDataDict;

    // Run-time bookkeeping of the dispatcher.
    uint32_t id = 0;
    int index = -1;             // place in the particle array of the last pass that saw it
    bool endRequested = false;  // end the particle at the next pass
};

}  // namespace Dovrelle::Emberline
