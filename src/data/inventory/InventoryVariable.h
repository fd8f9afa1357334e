#pragma once
// The run inventory as a shared variable: the same Inventory object the run's character record
// holds, so a change through either is seen by both.

#include <memory>

#include "data/inventory/Inventory.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

ENGINE_SHARED_VARIABLE(InventoryVariable, std::shared_ptr<Inventory>);

}  // namespace GRV::Scripts::Core
