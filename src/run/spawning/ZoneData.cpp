#include "run/spawning/ZoneData.h"

namespace GRV::Scripts::Core {

// A day lists no enemy pools, map or waves yet: the level data grows them with enemy spawning.
void ZoneData::Preload(int) const {}

Engine::GameObject* ZoneData::Init(int) const {
    return nullptr;
}

void ZoneData::SpawnCharacter(int) const {}

}  // namespace GRV::Scripts::Core
