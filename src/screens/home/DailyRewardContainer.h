#pragma once
// The daily reward table: seven days in order, each granting gems, pieces of a random character or
// a character, and the pools those days draw from.

#include <optional>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/CharacterItem.h"
#include "data/items/CharacterPieces.h"
#include "data/items/ItemIcon.h"
#include "engine/Asset.h"
#include "screens/run/dialog/RewardType.h"

namespace Quorvale::Scripts::SoScript::DailyReward {

// One day of the table, an asset of its own.
class ItemDailyRewardInfo : public Engine::Asset {
    ENGINE_SERIALIZABLE(ItemDailyRewardInfo)
public:
    int index = 0;  // the day, 1 to 7
    int quantity = 0;
    GRV::Scripts::Core::RewardType rewardType = GRV::Scripts::Core::RewardType::Currency;
    std::optional<ItemIcon> iconGem;                                    // shown on gem and pieces days
    Engine::AssetRef<GRV::Scripts::Core::CharacterItem> characterItem;  // the character of a character day

    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("quantity", quantity);
        v("rewardType", rewardType);
        v("iconGem", iconGem);
        v("characterItem", characterItem);
    }
};

class DailyRewardContainer : public Engine::Asset {
    ENGINE_SERIALIZABLE(DailyRewardContainer)
public:
    std::vector<Engine::AssetRef<ItemDailyRewardInfo>> listItemReward;  // in day order
    Engine::AssetRef<GRV::Scripts::Core::BaseItem> gemItem;
    std::vector<Engine::AssetRef<GRV::Scripts::Core::CharacterPieces>> listPieces;  // the pieces days' pool

    template <class V>
    void Fields(V& v) {
        v("listItemReward", listItemReward);
        v("gemItem", gemItem);
        v("listPieces", listPieces);
    }
};

}  // namespace Quorvale::Scripts::SoScript::DailyReward
