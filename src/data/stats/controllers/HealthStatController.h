#pragma once
// The controller of an actor's maximum health: its total becomes the Health's MaxHealth and
// InitialHealth. A change of the maximum in play (not in PrePlay, where the day sets health
// itself) moves the current health by the same amount and raises one HealthChange.

#include "data/stats/controllers/BaseStatController.h"

namespace GRV::Scripts::Core {

class HealthStatController : public BaseStatController<HealthStatController> {
    ENGINE_SERIALIZABLE(HealthStatController)
public:
    void OnRefreshData() override;
};

}  // namespace GRV::Scripts::Core
