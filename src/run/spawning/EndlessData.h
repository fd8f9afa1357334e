#pragma once
// The endless mode: its zone, and the zone played on random days once the day number is past it.

#include "run/spawning/ZoneData.h"

namespace GRV::Scripts::Core {

struct EndlessData {
    ZoneData zoneEndless;
    ZoneData zoneFallBack;

    template <class V>
    void Fields(V& v) {
        v("zoneEndless", zoneEndless);
        v("zoneFallBack", zoneFallBack);
    }
};

}  // namespace GRV::Scripts::Core
