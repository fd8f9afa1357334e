#pragma once
// The achievement catalogue, in the order the achievement screen lists it.

#include <vector>

#include "data/achievements/AchievementItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class AchievementCollection : public ZentrikEngine::Core::GlobalConfig<AchievementCollection> {
    ENGINE_SERIALIZABLE(AchievementCollection)
public:
    std::vector<Engine::AssetRef<AchievementItem>> achievements;

    // The first definition with this id; nullptr when none has it.
    const AchievementItem* Find(const std::string& id) const;

    template <class V>
    void Fields(V& v) {
        v("achievements", achievements);
    }
};

}  // namespace GRV::Scripts::Core
