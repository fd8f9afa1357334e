#pragma once
// A zone's map: its size, the spawn rings of its waves and the template it is built from.

#include "engine/Math.h"
#include "framework/game_util/AssetReference.h"

namespace GRV::Scripts::Core {

struct MapInfo {
    // Width (x) and height (y) in world units; the map is centred on the run manager's position.
    Engine::Vector2 sizeMap;
    // Minimum (x) and maximum (y) distances from the hero at which enemies may be requested.
    Engine::Vector2 R2, R3, R4;
    // The map's template by name; when empty the map is drawn as the outline of sizeMap.
    AssetReference titleMap;

    template <class V>
    void Fields(V& v) {
        v("sizeMap", sizeMap);
        v("R2", R2);
        v("R3", R3);
        v("R4", R4);
        v("titleMap", titleMap);
    }
};

}  // namespace GRV::Scripts::Core
