#pragma once
// An item the hero equips: its rank, the stat boosters it gives and its base shop price.

#include <optional>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/stats/BoosterStat.h"

namespace GRV::Scripts::Core {

class EquipmentItem : public BaseItem {
    ENGINE_SERIALIZABLE(EquipmentItem)
public:
    int rank = 0;  // 0-based; indexes the rank tables of the game configuration
    std::vector<BoosterStat> characterStatsBooster;
    double price = 0;  // base shop price

    // The rank's background icon from the game configuration; nothing when it has no such rank.
    std::optional<ItemIcon> bgRankIcon() const;

    template <class V>
    void Fields(V& v) {
        BaseItem::Fields(v);
        v("rank", rank);
        v("characterStatsBooster", characterStatsBooster);
        v("price", price);
    }
};

}  // namespace GRV::Scripts::Core
