#pragma once
// The run's state, held in one shared variable that the run, the screens and the services share.

#include "engine/Serialization.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

enum class GameState {
    None = 0,
    PrePlay = 1,
    Playing = 2,
    Lose = 3,
    LevelUp = 4,
    Upgrade = 5,
    Win = 6,
    Pause = 7,
    EndGame = 8,
    YouWon = 9,
    Revive = 10,
};

// The simulation speed every change of the state sets: frozen while a box or dialog holds the run.
// Values outside the table run at normal speed.
float TimeScaleOf(GameState state);

ENGINE_SHARED_VARIABLE(GameStateVariable, GameState);

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::GameState, "None", "PrePlay", "Playing", "Lose", "LevelUp", "Upgrade",
                  "Win", "Pause", "EndGame", "YouWon", "Revive");
