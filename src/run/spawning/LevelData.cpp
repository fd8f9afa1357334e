#include "run/spawning/LevelData.h"

#include "engine/Tween.h"
#include "run/spawning/MapInfo.h"

namespace GRV::Scripts::Core {

void LevelData::SpawnCharacter(const MapInfo& mapInfo) const {
    const RadiusArray rings{mapInfo.R2, mapInfo.R3, mapInfo.R4, mapInfo.sizeMap};
    for (const PositionSpawnInMap& entry : spawnInfo) {
        // The entries live in the level catalogue for the whole game.
        const PositionSpawnInMap* wave = &entry;
        Engine::Tween::Sequence()
            .SetId(SpawnEnemyTween)
            .AppendInterval(entry.time)
            .AppendCallback([wave, rings] { wave->SpawnCharacter(rings); });
    }
}

}  // namespace GRV::Scripts::Core
