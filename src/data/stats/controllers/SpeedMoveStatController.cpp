#include "data/stats/controllers/SpeedMoveStatController.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SpeedMoveStatController);

void SpeedMoveStatController::OnRefreshData() {
    StatControllerCore::OnRefreshData();
    // GAP: the movement ability (CharacterMovement) is not in the tree yet. Once it is:
    //     movement->SpeedMoveProp = total; movement->NormalizeSpeed = total;
    // with total = GetAllValueSameStat() and movement the actor's CharacterMovement.
}

}  // namespace GRV::Scripts::Core
