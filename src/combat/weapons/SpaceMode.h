#pragma once
// Where an emitter is put when it fires: at the scene root (its particles stay where they were
// emitted), under the emitting component's object, or under the owner (the actor, or the weapon, as
// each emitter says).

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

enum class SpaceMode { Free = 0, Spawner = 1, Owner = 2 };

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::SpaceMode, "Free", "Spawner", "Owner");
