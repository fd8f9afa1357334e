#include "run/spawning/LevelDataContainer.h"

namespace GRV::Scripts::Core {
ENGINE_REGISTER_TYPE(LevelDataContainer);
}
