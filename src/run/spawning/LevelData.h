#pragma once
// One day of a zone: its length, the number of live actors at which its waves pause, its wave
// entries and the enemy pools to fill before it.

#include <vector>

#include "run/spawning/EnemySelector.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace GRV::Scripts::Core {

struct MapInfo;

struct LevelData {
    int limitEnemy = 300;  // live actors, hero included
    float timeLevel = 60;  // seconds
    std::vector<PositionSpawnInMap> spawnInfo;
    std::vector<EnemySelectorPool> poolEnemy;

    // Starts the day's waves with the rings of mapInfo: one "SpawnEnemy" sequence per entry, in
    // order, that waits the entry's time and starts its requests.
    void SpawnCharacter(const MapInfo& mapInfo) const;

    template <class V>
    void Fields(V& v) {
        v("limitEnemy", limitEnemy);
        v("timeLevel", timeLevel);
        v("spawnInfo", spawnInfo);
        v("poolEnemy", poolEnemy);
    }
};

}  // namespace GRV::Scripts::Core
