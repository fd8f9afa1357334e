#pragma once
// An object riding on a particle: pinned at an offset (Position) or trailing it along its smoothed
// direction of travel (Follower). A plain value, rewritten in place by the dispatcher every pass.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Dovrelle::Emberline {

enum class AttachmentType { Position = 0, Follower = 1 };

struct GOAttachment {
    AttachmentType type = AttachmentType::Position;
    Engine::Ref<Engine::GameObject> go;
    Engine::Vector3 offset;            // world-space offset from the particle (Position)
    float followDistance = 0;          // distance behind the particle (Follower)
    bool alignToTravel = false;        // turn the object to face the direction of travel
    Engine::Vector3 smoothedVelocity;  // Follower: direction-smoothing state
    float smoothing = 0;               // rate per second (1 / smoothing time); 0 for Position
};

}  // namespace Dovrelle::Emberline
