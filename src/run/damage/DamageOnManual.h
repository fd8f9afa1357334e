#pragma once
// A damage behaviour without contact handling: it hurts only when another part calls one of the
// ExecuteDamage operations (an explosion's blast, a skill's strike).

#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

class DamageOnManual : public IDamageBehavior {};

}  // namespace GRV::Scripts::Core
