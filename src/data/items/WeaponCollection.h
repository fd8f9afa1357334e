/*
 * Holds the weapon definitions as one global configuration, serialized as a single list of
 * references.
 */
#pragma once
// The catalogue of weapons.

#include <vector>

#include "data/items/WeaponItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class WeaponCollection : public ZentrikEngine::Core::GlobalConfig<WeaponCollection> {
    ENGINE_SERIALIZABLE(WeaponCollection)
public:
    // Entries may be empty references, so check each one before using it.
    std::vector<Engine::AssetRef<WeaponItem>> weapons;

    template <class V>
    void Fields(V& v) {
        v("weapons", weapons);
    }
};

}  // namespace GRV::Scripts::Core
