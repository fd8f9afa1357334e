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

    template <class V>
    void Fields(V& v) {
        v("zoneData", zoneData);
        v("endlessData", endlessData);
    }
};

}  // namespace GRV::Scripts::Core
