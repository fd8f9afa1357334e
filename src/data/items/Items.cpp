// The registered names of the definition and catalogue types.

#include "data/items/CharacterCollection.h"
#include "data/items/CharacterPiecesCollection.h"
#include "data/items/ClassItemCollection.h"
#include "data/items/CommonItemCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"

namespace GRV::Scripts::Core {
// A base type's line does not stand in for its derived types: EquipmentItem, WeaponItem and
// CharacterPieces each have their own. SpriteAsset is registered in ItemIcon.cpp instead.
ENGINE_REGISTER_TYPE(BaseItem);
ENGINE_REGISTER_TYPE(EquipmentItem);
ENGINE_REGISTER_TYPE(WeaponItem);
ENGINE_REGISTER_TYPE(CharacterPieces);
ENGINE_REGISTER_TYPE(CharacterItem);
ENGINE_REGISTER_TYPE(EnemyCharacterItem);
ENGINE_REGISTER_TYPE(ClassItem);
ENGINE_REGISTER_TYPE(CharacterCollection);
ENGINE_REGISTER_TYPE(WeaponCollection);
ENGINE_REGISTER_TYPE(EquipmentItemCollection);
ENGINE_REGISTER_TYPE(CommonItemCollection);
ENGINE_REGISTER_TYPE(ClassItemCollection);
}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::SoScript::Characters {
// This catalogue is declared in a different namespace from the items it lists, so it needs a block
// of its own; the unqualified name would not be found in the one above.
ENGINE_REGISTER_TYPE(CharacterPiecesCollection);
}
