/*
 * Turns an equipment rank into its background icon through the game configuration's rank table.
 */
#include "data/items/EquipmentItem.h"

#include "data/config/GameConfig.h"

namespace GRV::Scripts::Core {

std::optional<ItemIcon> EquipmentItem::bgRankIcon() const {
    const GameConfig* config = GameConfig::Instance();
    // With three entries in rankIcon, ranks 0 to 2 have an icon and rank 3 gives nothing.
    if (!config || rank < 0 || size_t(rank) >= config->rankIcon.size()) return std::nullopt;
    return config->rankIcon[size_t(rank)].iconRank;
}

}  // namespace GRV::Scripts::Core
