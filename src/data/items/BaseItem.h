#pragma once
// An item that an inventory holds: weapons, equipment, coins, gems, cards and pickups.

#include <memory>
#include <vector>

#include "combat/boosters/IBaseUseItemController.h"
#include "data/items/BaseAbstractItem.h"

namespace GRV::Scripts::Core {

class BaseItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(BaseItem)
public:
    float weightInventory = 0;  // share of one slot one unit takes; 0: no limit
    bool dropInGame = false;    // enemies may drop it
    bool canPullFromBooster = true;
    bool removeAfterUse = false;       // the units used on adding leave the slot
    bool useIfExistInventory = false;  // used at once when added to an inventory
    // Effect prototypes, cloned onto the user (GRVUltis::UseItem).
    std::vector<std::shared_ptr<IBaseUseItemController>> useItemControllers;

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("weightInventory", weightInventory);
        v("dropInGame", dropInGame);
        v("canPullFromBooster", canPullFromBooster);
        v("removeAfterUse", removeAfterUse);
        v("useIfExistInventory", useIfExistInventory);
        v("useItemControllers", useItemControllers);
    }
};

}  // namespace GRV::Scripts::Core
