/*
 * Carries a run from the level-up box to the shop and from the shop to the next day by writing the
 * register's shared game state. Leaving the shop also copies progress into the save records before
 * the manager is asked to save them.
 */
#include "screens/run/RunScreens.h"

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/TextFormat.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

void BoxLevelUp::ChangeStateUpgrade() {
    StartCoroutine(HandOver());
}

Engine::Routine BoxLevelUp::HandOver() {
    // The wait counts real seconds, so a slowed or stopped game clock does not stretch it.
    co_await Engine::WaitForSecondsRealtime(2.0f);
    if (auto* reg = VariablesAndEventsRegister::Instance()) reg->gameState->SetValue(GameState::Upgrade);
}

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;

void PanelUpgrade::ContinueGame() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg) return;
    if (auto* panel = GetComponent<ZentrikEngine::UI::UIElement>()) panel->close();
    // The day goes up before the state changes, so whatever reacts to PrePlay already reads the
    // new day.
    reg->currentLevel->SetValue(reg->currentLevel->Value() + 1);
    reg->gameState->SetValue(GameState::PrePlay);
    auto* core = GRV::Scripts::Core::GameCoreManager::Instance();
    auto* hero = core ? core->MainPlayer() : nullptr;
    auto* health = hero ? hero->GetComponent<GRV::Scripts::Core::Health>() : nullptr;
    const auto& record = reg->userDataVariable->Value();
    // The test on MaxHealth keeps the division from running on zero; 30 health left of 120 is
    // stored as 0.25.
    if (health && record && health->MaxHealth > 0)
        record->currentHealthPercentLeft = float(health->CurrentHealth() / health->MaxHealth);
    if (reg->modeGame->Value() == PlayMode::Endless && reg->mainGameSaveData->Value()) {
        // Only the first Endless zone takes the raised day.
        for (const auto& zone : reg->mainGameSaveData->Value()->listZoneSave)
            if (zone && zone->playMode == PlayMode::Endless) {
                zone->currentLevelInZone = reg->currentLevel->Value();
                break;
            }
    }
    // Saving comes last, after the health share and the zone's day are in their records.
    if (auto* manager = GRV::Scripts::Core::GameManager::Instance()) {
        manager->SaveMainData();
        manager->SaveLevel();
    }
}

}  // namespace Quorvale::Scripts::UI
