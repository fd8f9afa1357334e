#pragma once
// The badge of a newly unlocked starting weapon, posted by the character upgrade and read by the
// weapon selection; none while there is no notice.

#include <optional>

#include "data/items/NoticeUnlockNewWeapon.h"
#include "engine/SharedVariable.h"

namespace Quorvale::Scripts::SoScript::Characters {

ENGINE_SHARED_VARIABLE(NoticeUnlockNewWeaponVariable, std::optional<NoticeUnlockNewWeapon>);

}  // namespace Quorvale::Scripts::SoScript::Characters
