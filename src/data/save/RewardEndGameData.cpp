/*
 * Registers the end-of-run character reward's shared variable with the engine.
 */
#include "data/save/RewardEndGameData.h"

namespace Quorvale::Scripts::SoScript::SaveData {

ENGINE_REGISTER_TYPE(RewardEndGameDataVariable);

}  // namespace Quorvale::Scripts::SoScript::SaveData
