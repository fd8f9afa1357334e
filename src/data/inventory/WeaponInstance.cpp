#include "data/inventory/WeaponInstance.h"

#include "data/items/WeaponItem.h"
#include "engine/SaveStore.h"
#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(WeaponInstance);
// The save file is outside input: this is one of the two classes it may bring back.
static const bool allowedInSaves = Engine::SaveStore::AllowType(WeaponInstance::StaticTypeName);

const WeaponItem* WeaponInstance::WeaponItem() const {
    return dynamic_cast<const ::GRV::Scripts::Core::WeaponItem*>(
        GRVUltis::GetItem(weaponID, CategoryItem::Weapon));
}

}  // namespace GRV::Scripts::Core
