#pragma once
// The character stat controllers that push nothing: their totals are read on demand by stat id
// (GRVUltis::GetStatValue) by the damage formula, the weapons and the pickups.

#include "data/stats/controllers/BaseStatController.h"

namespace GRV::Scripts::Core {

#define GRV_PASSIVE_STAT_CONTROLLER(Name)          \
    class Name : public BaseStatController<Name> { \
        ENGINE_SERIALIZABLE(Name)                  \
    }

GRV_PASSIVE_STAT_CONTROLLER(DamageStatController);
GRV_PASSIVE_STAT_CONTROLLER(DodgeStatController);
GRV_PASSIVE_STAT_CONTROLLER(CriticalStatController);
GRV_PASSIVE_STAT_CONTROLLER(CriticalDamageStatController);
GRV_PASSIVE_STAT_CONTROLLER(ArmorStatController);
GRV_PASSIVE_STAT_CONTROLLER(RangeAttackStatController);
GRV_PASSIVE_STAT_CONTROLLER(RangeCollectStatController);
GRV_PASSIVE_STAT_CONTROLLER(SpeedAttackStatController);

#undef GRV_PASSIVE_STAT_CONTROLLER

}  // namespace GRV::Scripts::Core
