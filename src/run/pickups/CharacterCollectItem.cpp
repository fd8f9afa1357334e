#include "run/pickups/CharacterCollectItem.h"

#include "data/inventory/CharacterInstanceSave.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

Character* CharacterCollectItem::CharacterOnwer() const {
    return GetComponent<Character>();
}

void CharacterCollectItem::Bonus() {
    Character* owner = CharacterOnwer();
    if (!owner) return;
    double v = GRVUltis::GetStatValue(owner, GRVUltis::Constant::STAT_COIN_BONUS_ID);
    if (!(v > 0)) return;
    int n = int(v / 100.0 * cacheCoinCollect);
    if (owner->Data && owner->Data->inventory)
        owner->Data->inventory->AddItem(GRVUltis::Constant::COIN_ID, CategoryItem::Currency, n);
}

}  // namespace GRV::Scripts::Core
