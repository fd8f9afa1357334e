#pragma once
// The catalogue of weapon stat definitions.

#include <vector>

#include "data/stats/WeaponStatItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class WeaponStatCollection : public ZentrikEngine::Core::GlobalConfig<WeaponStatCollection> {
    ENGINE_SERIALIZABLE(WeaponStatCollection)
public:
    std::vector<Engine::AssetRef<WeaponStatItem>> collectionStat;

    // The first definition of that id; nullptr when none.
    WeaponStatItem* GetStat(const std::string& statID) const;

    template <class V>
    void Fields(V& v) {
        v("collectionStat", collectionStat);
    }
};

}  // namespace GRV::Scripts::Core
