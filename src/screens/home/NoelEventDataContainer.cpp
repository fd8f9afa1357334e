/*
 * Registers the seasonal event's shop table as an engine type.
 */
#include "screens/home/NoelEventDataContainer.h"

namespace Quorvale::Scripts::SoScript::Noel {

ENGINE_REGISTER_TYPE(NoelEventDataContainer);

}  // namespace Quorvale::Scripts::SoScript::Noel
