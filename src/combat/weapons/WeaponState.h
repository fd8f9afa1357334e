#pragma once
// The states of a weapon's fire cycle and its firing mode, and the small machine that holds the
// state: changing to the state it already holds does nothing; any other change keeps the previous
// state and calls the change listeners at once.

#include "engine/CallbackList.h"

namespace GRV::Scripts::Core {

enum class WeaponState { None = 0, Reloading = 1, Using = 2, Idle = 3, Start = 4 };

// Burst fires by itself whenever it may; Semi fires only when triggered.
enum class WeaponMode { Burst = 0, Semi = 1 };

class WeaponStateMachine {
public:
    using Id = Engine::CallbackList<WeaponState, WeaponState>::Id;

    WeaponState CurrentState() const { return current; }
    WeaponState PreviousState() const { return previous; }
    void ChangeState(WeaponState next) {
        if (next == current) return;
        previous = current;
        current = next;
        onChange.Invoke(previous, current);
    }
    // Listeners get (previous, current).
    Engine::CallbackList<WeaponState, WeaponState> onChange;

private:
    WeaponState current = WeaponState::None;
    WeaponState previous = WeaponState::None;
};

}  // namespace GRV::Scripts::Core
