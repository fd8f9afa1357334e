#pragma once
// A zone of the story (or the endless mode): its name and picture on the home screens and its days;
// day d is levels[d - 1], so the number of levels is the zone's number of days.

#include <string>
#include <vector>

#include "framework/game_util/AssetReference.h"
#include "run/spawning/LevelData.h"
#include "run/spawning/MapInfo.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

struct ZoneData {
    int zoneId = 0;
    std::string zoneName;
    AssetReference zoneBackground;
    // Qualified: the member shares its type's name.
    Core::MapInfo MapInfo;
    std::vector<LevelData> levels;

    // Fills the object pools for day level.
    void Preload(int level) const;
    // Builds the zone's map and returns the new map object, which the caller owns from then on:
    // the map template when the zone names one, else the outline of sizeMap centred on the run
    // manager. None when the zone has neither.
    Engine::GameObject* Init(int level) const;
    // Starts day level's waves.
    void SpawnCharacter(int level) const;

    template <class V>
    void Fields(V& v) {
        v("zoneId", zoneId);
        v("zoneName", zoneName);
        v("zoneBackground", zoneBackground);
        v("MapInfo", MapInfo);
        v("levels", levels);
    }
};

}  // namespace GRV::Scripts::Core
