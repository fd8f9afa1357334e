#pragma once
// The cap of one stat's total. The game configuration holds the game-wide caps and each character
// definition its own; a character's own entry wins (the stat controllers apply them).

#include <string>

namespace GRV::Scripts::Core {

struct MaxStatConfig {
    std::string StatID;
    double maxStat = 0;

    template <class V>
    void Fields(V& v) {
        v("StatID", StatID);
        v("maxStat", maxStat);
    }
};

}  // namespace GRV::Scripts::Core
