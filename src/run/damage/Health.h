#pragma once
// The hit points of everything that can be hurt: actors, and projectiles counting their lives.
// The health stat controller writes MaxHealth and InitialHealth; the heal-per-time stat controller
// writes HealthPerTime.

#include "engine/Component.h"
#include "run/damage/HealthChange.h"

namespace GRV::Scripts::Core {

class Health : public Engine::Component {
public:
    int immortal = 0;  // immortal while above 0
    double MaxHealth = 100;
    double InitialHealth = 100;  // set at start and on revival
    bool TriggerEventOnChangeHealth = false;
    bool HealOverTime = false;
    float HealthPerTime = 0;  // regained per 5 s step

    // Health 0 and death at once, immortal or not; the run manager ends actors outright with it.
    void Kill();

    double CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(double value) { currentHealth = value; }

private:
    double currentHealth = 100;
};

}  // namespace GRV::Scripts::Core
