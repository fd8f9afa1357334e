#include "run/core/WorldEntities.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(WorldEntitiesCollection);

}  // namespace GRV::Scripts::Core
