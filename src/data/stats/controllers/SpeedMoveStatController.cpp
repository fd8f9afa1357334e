#include "data/stats/controllers/SpeedMoveStatController.h"

#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SpeedMoveStatController);

// The animator's speed is the current speed over NormalizeSpeed: with both set to the total, it is
// the product of the multipliers.
void SpeedMoveStatController::OnRefreshData() {
    StatControllerCore::OnRefreshData();
    Character* character = mainCharacter();
    CharacterMovement* movement = character ? character->GetComponent<CharacterMovement>() : nullptr;
    if (!movement) return;
    const float total = float(GetAllValueSameStat());
    movement->SetSpeedMoveProp(total);
    movement->NormalizeSpeed = total;
}

}  // namespace GRV::Scripts::Core
