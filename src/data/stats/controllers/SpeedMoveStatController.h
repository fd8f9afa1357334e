#pragma once
// The controller of an actor's movement speed: its total becomes the movement ability's speed.

#include "data/stats/controllers/BaseStatController.h"

namespace GRV::Scripts::Core {

class SpeedMoveStatController : public BaseStatController<SpeedMoveStatController> {
    ENGINE_SERIALIZABLE(SpeedMoveStatController)
public:
    void OnRefreshData() override;
};

}  // namespace GRV::Scripts::Core
