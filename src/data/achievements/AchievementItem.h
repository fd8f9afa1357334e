#pragma once
// An achievement definition: a levelled goal with a prototype controller of one kind, its number of
// levels and the reward of each level. Its name and description are localized; the description may
// hold [name] tokens that the controller fills (BaseAchievementController::GetDescription).

#include <memory>

#include "data/achievements/IAchievementController.h"
#include "data/items/BaseAbstractItem.h"
#include "data/items/BaseItem.h"
#include "data/stats/DoubleValueLevel.h"

namespace GRV::Scripts::Core {

class AchievementItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(AchievementItem)
public:
    struct RewardConfig {
        Engine::AssetRef<BaseItem> item;
        DoubleValueLevel quantity;  // the amount at each level

        template <class V>
        void Fields(V& v) {
            v("item", item);
            v("quantity", quantity);
        }
    };

    int maxLevel = 1;
    std::shared_ptr<IAchievementController> achievementController;  // the prototype
    RewardConfig rewards;

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("maxLevel", maxLevel);
        v("achievementController", achievementController);
        v("rewards", rewards);
    }
};

}  // namespace GRV::Scripts::Core
