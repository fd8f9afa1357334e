/*
 * Writes the capped regeneration total into the actor's Health at each refresh; without a
 * character or a Health component nothing happens.
 */
#include "data/stats/controllers/HealHeathStatController.h"

#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(HealHeathStatController);

void HealHeathStatController::OnRefreshData() {
    StatControllerCore::OnRefreshData();
    Character* character = mainCharacter();
    if (Health* health = character ? character->GetComponent<Health>() : nullptr)
        health->HealthPerTime = float(GetAllValueSameStat());
}

}  // namespace GRV::Scripts::Core
