/*
 * Adds character pieces to the main record and works out the current game time. Neither function
 * saves: a caller of AddCharacterPieces has to save the record itself.
 */
#include "screens/home/common/HomeGrants.h"

#include "data/GameManager.h"
#include "engine/Time.h"

namespace Quorvale::Scripts::UI::Home {

void AddCharacterPieces(SoScript::SaveData::MainGameData& main, const std::string& piecesId, int quantity) {
    // The first record with the id takes the whole amount: 12 pieces plus 5 become 17.
    for (auto& record : main.listCharacterPieces)
        if (record.characterPiecesId == piecesId) {
            record.piecesQuantity += quantity;
            return;
        }
    auto& added = main.listCharacterPieces.emplace_back();
    added.characterPiecesId = piecesId;
    added.piecesQuantity = quantity;
}

Engine::DateTime GameClockNow() {
    using GRV::Scripts::Core::GameManager;
    // MinValue stands for a base that was never set.
    if (GameManager::GlobalTime == Engine::DateTime::MinValue()) return Engine::DateTime::Now();
    // A base of 10:00:00 taken at 30 s since startup reads 10:01:05 at 95 s. Real time keeps the
    // clock running while the game is paused.
    return GameManager::GlobalTime.AddSeconds(Engine::Time::realtimeSinceStartup() -
                                              double(GameManager::timeGetGlobalTime));
}

}  // namespace Quorvale::Scripts::UI::Home
