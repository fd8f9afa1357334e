#include "screens/run/PanelTryWeapon.h"

#include <vector>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/WeaponCollection.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "run/core/GameState.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using GRV::Scripts::Core::WeaponCollection;
using GRV::Scripts::Core::WeaponItem;

void PanelTryWeapon::OnEnable() {
    Engine::EventBus::AddListener<GRV::Scripts::Core::TryWeaponEvent>(this);
}

void PanelTryWeapon::OnDisable() {
    Engine::EventBus::RemoveListener<GRV::Scripts::Core::TryWeaponEvent>(this);
}

void PanelTryWeapon::OnBusEvent(const GRV::Scripts::Core::TryWeaponEvent&) {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // Pickups are still collected while the run stands in a screen (level-up, shop, end of day): an
    // offer then would pause and resume the run behind that screen's back, so there is none.
    if (!reg || !reg->gameState || reg->gameState->Value() != GameState::Playing) return;
    const int zone = reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0;
    std::vector<const WeaponItem*> candidates;
    if (const WeaponCollection* weapons = WeaponCollection::Instance())
        for (const auto& weapon : weapons->weapons)
            if (weapon && weapon->rank == zone + 2) candidates.push_back(weapon.Get());
    if (candidates.empty()) {
        Engine::Log::Warning("PanelTryWeapon: no weapon of rank ", zone + 2, " in the weapon catalogue; ",
                             "no trial weapon is offered");
        return;
    }
    offeredWeapon = candidates[Engine::Random::Range(0, int(candidates.size()))];
    if (imgIcon)
        if (auto icon = offeredWeapon->Icon()) imgIcon->sprite = icon->ToShapeSprite();
    if (imgRank)
        if (auto frame = offeredWeapon->bgRankIcon()) imgRank->sprite = frame->ToShapeSprite();
    if (panel) panel->show();
    reg->gameState->SetValue(GameState::Pause);
}

void PanelTryWeapon::TouchGame() {
    if (panel) panel->close();
    if (auto* reg = VariablesAndEventsRegister::Instance(); reg && reg->gameState)
        reg->gameState->SetValue(GameState::Playing);
}

}  // namespace Quorvale::Scripts::UI
