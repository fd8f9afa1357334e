/*
 * Registers the raise variable's type with the engine, and nothing more.
 */
#include "screens/run/LevelUpStatInfoDataSo.h"

namespace Quorvale::Scripts::UI::LevelUp {

ENGINE_REGISTER_TYPE(LevelUpStatInfoDataSoVariable);

}  // namespace Quorvale::Scripts::UI::LevelUp
