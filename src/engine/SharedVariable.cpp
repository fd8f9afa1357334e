/*
 * Static initialisers here enter each concrete shared asset class under its own name, letting
 * TypeRegistry::Create and CloneThroughFields build it.
 */
#include "engine/SharedVariable.h"

namespace Engine {

ENGINE_REGISTER_TYPE(IntVariable);
ENGINE_REGISTER_TYPE(BoolVariable);
ENGINE_REGISTER_TYPE(LongVariable);
ENGINE_REGISTER_TYPE(FloatVariable);
ENGINE_REGISTER_TYPE(DoubleVariable);
ENGINE_REGISTER_TYPE(StringVariable);
ENGINE_REGISTER_TYPE(SharedEvent);
ENGINE_REGISTER_TYPE(GameObjectCollection);

}  // namespace Engine
