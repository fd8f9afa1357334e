/*
 * Registers the stat controllers that only supply totals; they inherit the empty OnRefreshData, so
 * a refresh writes nothing to the actor's components.
 */
#include "data/stats/controllers/PassiveStatControllers.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(DamageStatController);
ENGINE_REGISTER_TYPE(DodgeStatController);
ENGINE_REGISTER_TYPE(CriticalStatController);
ENGINE_REGISTER_TYPE(CriticalDamageStatController);
ENGINE_REGISTER_TYPE(ArmorStatController);
ENGINE_REGISTER_TYPE(RangeAttackStatController);
ENGINE_REGISTER_TYPE(RangeCollectStatController);
ENGINE_REGISTER_TYPE(SpeedAttackStatController);

}  // namespace GRV::Scripts::Core
