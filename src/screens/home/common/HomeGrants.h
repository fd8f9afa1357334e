#pragma once
// Grants the home boxes share: pieces of a character into the main record, and the two clocks of
// the home screens (the device's local clock for stored stamps, the app data manager's game clock
// for per-frame countdowns).

#include <string>

#include "data/save/MainGameData.h"
#include "engine/DateTime.h"

namespace Quorvale::Scripts::UI::Home {

// Adds quantity to the pieces record of that piece id, appending the record when there is none.
void AddCharacterPieces(SoScript::SaveData::MainGameData& main, const std::string& piecesId, int quantity);

// The app data manager's clock: its base time plus the real time since it was taken; the device
// clock when no manager has set a base.
Engine::DateTime GameClockNow();

}  // namespace Quorvale::Scripts::UI::Home
