// One weapon of each kind built from data, as the weapon templates are: a sword's swing, a beam and
// a thrown blade. Their data is in assets/templates/ under the same names.

#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/LaserWeapon.h"
#include "combat/weapons/MeleeWeapon.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

ENGINE_TEMPLATE("MeleeWeaponExample", BuildMeleeWeapon);
ENGINE_TEMPLATE("LaserWeaponExample", BuildLaserWeapon);
ENGINE_TEMPLATE("BoomerangWeaponExample", BuildBoomerangWeapon);

}  // namespace GRV::Scripts::Core
