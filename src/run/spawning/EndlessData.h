#pragma once
// The endless mode: its zone, and the zone played on random days once the day number is past it.

#include <vector>

#include "run/spawning/EnemySelector.h"
#include "run/spawning/ZoneData.h"

namespace GRV::Scripts::Core {

struct EndlessData {
    ZoneData zoneEndless;
    ZoneData zoneFallBack;
    // Past zoneEndless's day count an enemy listed here gets its level added to its run level.
    std::vector<EnemySelector> enemies;

    const EnemySelector* GetEnemyInfo() const { return enemies.empty() ? nullptr : &enemies.front(); }

    template <class V>
    void Fields(V& v) {
        v("zoneEndless", zoneEndless);
        v("zoneFallBack", zoneFallBack);
        v("enemies", enemies);
    }
};

}  // namespace GRV::Scripts::Core
