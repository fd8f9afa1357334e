#include "screens/run/RunScreens.h"

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/TextFormat.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;

void BoxWinLose::OnEnable() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg) return;
    const bool won = reg->gameState->Value() == GameState::YouWon;
    const int day = reg->currentLevel->Value();
    const int kills = reg->totalEnemyKill->Value();
    if (txtTitleOnly) txtTitleOnly->SetText(won ? "VICTORY" : "DEFEAT");
    if (txtDay) txtDay->SetText(Engine::Concat("Day ", day));
    if (txtScore) txtScore->SetText(std::to_string(GRV::Scripts::Core::GRVUltis::CalculateScore(day, kills)));
    if (txtEnemyKill) txtEnemyKill->SetText(Engine::Concat(kills, " enemies"));
}

}  // namespace Quorvale::Scripts::UI

namespace Quorvale::Scripts::UI::Revive {

void BoxRevive::NoThanks() {
    if (auto* panel = GetComponent<ZentrikEngine::UI::UIElement>()) panel->close();
    // The panel's routines stop with it, so the loss waits on the run manager's object.
    if (auto* core = GRV::Scripts::Core::GameCoreManager::Instance()) core->StartCoroutine(OnLoseGame(0.5f));
}

Engine::Routine BoxRevive::OnLoseGame(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    if (auto* core = GRV::Scripts::Core::GameCoreManager::Instance()) core->OnGameLose();
}

}  // namespace Quorvale::Scripts::UI::Revive
