#pragma once
// The contents of the level-up box and the pause box as the run HUD carries them, built under
// their screen objects (a full-frame shade with a titled panel, made by the HUD).

#include "engine/GameObject.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {
class BoxLevelUp;
}
namespace Quorvale::Scripts::UI {
class BoxPauseGame;
}

namespace GRV::Scripts::Core {

// The stat list at the left, the three cards and their slots at the right, the two video offers.
BoxLevelUp* BuildBoxLevelUp(Engine::GameObject& screen);
// The three sound switches, the stat list, resume and home; newGameEvent leaves the run and
// countDown is the day timer.
Quorvale::Scripts::UI::BoxPauseGame* BuildBoxPauseGame(Engine::GameObject& screen,
                                                       Engine::SharedEvent* newGameEvent,
                                                       Engine::FloatVariable* countDown);

}  // namespace GRV::Scripts::Core
