#pragma once
// The level catalogue: the story zones, indexed by the 0-based zone index, and the endless mode.

#include <vector>

#include "framework/core/GlobalConfig.h"
#include "run/spawning/EndlessData.h"
#include "run/spawning/ZoneData.h"

namespace GRV::Scripts::Core {

class LevelDataContainer : public ZentrikEngine::Core::GlobalConfig<LevelDataContainer> {
    ENGINE_SERIALIZABLE(LevelDataContainer)
public:
    std::vector<ZoneData> zoneData;
    EndlessData endlessData;

    // Makes this catalogue the one the game plays (the last one loaded otherwise).
    void MakeCurrent() { instance_ = this; }

    template <class V>
    void Fields(V& v) {
        v("zoneData", zoneData);
        v("endlessData", endlessData);
    }

protected:
    // Checks the wave entries: one with a ring outside 1..4, no enemy, an unknown enemy, a
    // quantityTo below its quantityFrom or a loopCount below -1 is reported with file and field
    // and left out.
    void OnConfigLoaded() override;
};

}  // namespace GRV::Scripts::Core
