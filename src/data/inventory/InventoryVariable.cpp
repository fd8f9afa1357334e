/*
 * Registers the shared variable type of the inventory with the engine.
 */
#include "data/inventory/InventoryVariable.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(InventoryVariable);

}  // namespace GRV::Scripts::Core
