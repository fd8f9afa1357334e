#pragma once
// The controller of an actor's regeneration: its total is the health regained per 5 s step.

#include "data/stats/controllers/BaseStatController.h"

namespace GRV::Scripts::Core {

class HealHeathStatController : public BaseStatController<HealHeathStatController> {
    ENGINE_SERIALIZABLE(HealHeathStatController)
public:
    void OnRefreshData() override;
};

}  // namespace GRV::Scripts::Core
