#pragma once
// A character stat definition: its prototype controller, the raise of each level-up rank (position =
// rank) and whether raises are percentages.

#include <memory>
#include <vector>

#include "data/items/BaseAbstractItem.h"
#include "data/stats/IStatController.h"
#include "data/stats/StatLevelUpRank.h"

namespace GRV::Scripts::Core {

class Character;
struct StatConfig;
struct StatInstance;

class StatItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(StatItem)
public:
    std::shared_ptr<IStatController> statController;  // the prototype
    std::vector<StatLevelUpRank> listLevelUpRank;
    bool percent = false;

    // Gives the actor its controller of this stat: the one of the prototype's class already serving
    // this stat is initialised again, else a clone of the prototype is appended and initialised.
    // Nothing without a prototype.
    void InitData(Character* controller, std::shared_ptr<StatInstance> dataInstance,
                  const StatConfig* config) const;

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("statController", statController);
        v("listLevelUpRank", listLevelUpRank);
        v("percent", percent);
    }
};

}  // namespace GRV::Scripts::Core
