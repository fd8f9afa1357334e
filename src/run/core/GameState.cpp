/*
 * Registers the shared state variable's type and gives each run state a time scale of 0 or 1.
 */
#include "run/core/GameState.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(GameStateVariable);

float TimeScaleOf(GameState state) {
    switch (state) {
        case GameState::None:
        case GameState::Lose:
        case GameState::LevelUp:
        case GameState::Upgrade:
        case GameState::Pause:
        case GameState::Revive:
            return 0.0f;
        case GameState::PrePlay:
        case GameState::Playing:
        case GameState::Win:
        case GameState::EndGame:
        case GameState::YouWon:
            return 1.0f;
    }
    // There is no default case: a state added without a case here runs at 1.
    return 1.0f;
}

}  // namespace GRV::Scripts::Core
