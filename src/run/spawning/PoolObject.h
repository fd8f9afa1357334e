#pragma once
// An entry of a pool to prepare: the template whose instances the pool holds, how many, and the
// pool's name. Weapons list the pools of their projectiles and effects with these.

#include <string>

namespace GRV::Scripts::Core {

struct PoolObject {
    std::string prefab;  // the template's name
    int poolSize = 10;
    std::string poolName;

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
        v("poolSize", poolSize);
        v("poolName", poolName);
    }
};

}  // namespace GRV::Scripts::Core
