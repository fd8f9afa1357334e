/*
 * Registers the run's mode variable with the engine's type system.
 */
#include "data/save/PlayMode.h"

namespace Quorvale::Scripts::SoScript::SaveData {

ENGINE_REGISTER_TYPE(ModeGameVariable);

}  // namespace Quorvale::Scripts::SoScript::SaveData
