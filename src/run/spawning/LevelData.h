#pragma once
// One day of a zone: its length and the number of live actors at which its waves pause.

namespace GRV::Scripts::Core {

struct LevelData {
    int limitEnemy = 300;  // live actors, hero included
    float timeLevel = 60;  // seconds

    template <class V>
    void Fields(V& v) {
        v("limitEnemy", limitEnemy);
        v("timeLevel", timeLevel);
    }
};

}  // namespace GRV::Scripts::Core
