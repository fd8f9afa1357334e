#include "data/stats/controllers/HealthStatController.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "run/core/GameState.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(HealthStatController);

namespace {

bool InPrePlay() {
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    return reg && reg->gameState && reg->gameState->Value() == GameState::PrePlay;
}

}  // namespace

void HealthStatController::OnRefreshData() {
    StatControllerCore::OnRefreshData();
    Character* character = mainCharacter();
    Health* health = character ? character->GetComponent<Health>() : nullptr;
    if (!health) return;
    const double total = GetAllValueSameStat();
    const double previousMax = health->MaxHealth;
    health->MaxHealth = total;
    health->InitialHealth = total;
    if (total == previousMax || InPrePlay()) return;

    const double before = health->CurrentHealth();
    // A dead actor stays dead: giving it health here would bring it back without a revival and
    // let it die a second time.
    if (before <= 0) return;
    double after = before + (total - previousMax);
    // Lowering the maximum never kills: the actor keeps at least 1.
    if (after < 1) after = 1;
    health->SetCurrentHealth(after);
    Engine::EventBus::Trigger(
        HealthChange{&character->gameObject(), before, after, nullptr, nullptr, nullptr});
}

}  // namespace GRV::Scripts::Core
