#include "data/stats/StatConfig.h"

#include <algorithm>

#include "data/stats/StatCollection.h"
#include "data/stats/StatInstance.h"

namespace GRV::Scripts::Core {

StatItem* StatConfig::statItem() const {
    if (_statItem && _statItem->ID == StatID) return _statItem;
    StatCollection* collection = StatCollection::Instance();
    _statItem = collection ? collection->FindStat(StatID) : nullptr;
    return _statItem;
}

double StatConfig::GetValueAtLevel(int level) const {
    return (mathLevel ? mathLevel->GetValueAtLevel(baseUnit, level) : baseUnit) * Factor;
}

double StatConfig::GetValueAtLevel(const StatInstance& stat, int levelCharacter) const {
    double v = GetValueAtLevel(levelCharacter);  // Factor is in here, and applied only here
    const StatItem* item = statItem();
    if (!item) return v;
    auto rank = [item](int k) {
        return k >= 0 && size_t(k) < item->listLevelUpRank.size()
                   ? item->listLevelUpRank[size_t(k)].levelUpRank
                   : 0.0;
    };
    const bool percentStat = item->percent;
    const int n = stat.levelStat;
    const int h = int(stat.historyUpLevel.size());
    if (h >= 1) {
        // Raises that left no history count at rank 0. A saved level below its history (a damaged
        // record) must not take value away.
        v += percentStat ? v * rank(0) / 100 : rank(0) * double(std::max(0, n - h - 1));
        for (const StatInstance::Vector2Int& raise : stat.historyUpLevel)
            v += percentStat ? v * rank(raise.y) / 100 : rank(raise.y);
    } else {
        v += percentStat ? v * rank(0) / 100 : rank(0) * double(std::max(0, n - 1));
    }
    return v;
}

}  // namespace GRV::Scripts::Core
