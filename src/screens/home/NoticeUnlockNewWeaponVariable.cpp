/*
 * Registers the shared variable holding the weapon notice as an engine type.
 */
#include "screens/home/NoticeUnlockNewWeaponVariable.h"

namespace Quorvale::Scripts::SoScript::Characters {

ENGINE_REGISTER_TYPE(NoticeUnlockNewWeaponVariable);

}  // namespace Quorvale::Scripts::SoScript::Characters
