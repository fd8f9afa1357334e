/*
 * Registers the vector event asset with the engine under its type name.
 */
#include "run/input/Vector2GameEvent.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(Vector2GameEvent);

}  // namespace GRV::Scripts::Core
