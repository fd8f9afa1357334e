#include "data/inventory/ItemInstance.h"

#include "engine/SaveStore.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(ItemInstance);
// The save file is outside input: this is one of the two classes it may bring back.
static const bool allowedInSaves = Engine::SaveStore::AllowType(ItemInstance::StaticTypeName);

}  // namespace GRV::Scripts::Core
