#pragma once
// An enemy of a wave or of the endless list by id, with its level; and an enemy pool to prepare
// for a day.

#include <string>

namespace GRV::Scripts::Core {

struct EnemySelector {
    std::string enemyID;  // an enemy character id
    int level = 1;

    template <class V>
    void Fields(V& v) {
        v("enemyID", enemyID);
        v("level", level);
    }
};

struct EnemySelectorPool {
    std::string enemyID;
    int poolSize = 1;

    template <class V>
    void Fields(V& v) {
        v("enemyID", enemyID);
        v("poolSize", poolSize);
    }
};

}  // namespace GRV::Scripts::Core
