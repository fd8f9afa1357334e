#pragma once
// The catalogue of character stat definitions.

#include <vector>

#include "data/stats/StatItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class StatCollection : public ZentrikEngine::Core::GlobalConfig<StatCollection> {
    ENGINE_SERIALIZABLE(StatCollection)
public:
    std::vector<Engine::AssetRef<StatItem>> collectionStat;

    // The first definition of that id; nullptr when none.
    StatItem* FindStat(const std::string& StatID) const;

    template <class V>
    void Fields(V& v) {
        v("collectionStat", collectionStat);
    }
};

}  // namespace GRV::Scripts::Core
