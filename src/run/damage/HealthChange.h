#pragma once
// Raised on the event bus when a health's current value changed.

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class Character;
class Weapon;

struct HealthChange {
    Engine::GameObject* mainObject = nullptr;  // the object of the Health; valid during the delivery
    double previousHealth = 0;
    double currentHealth = 0;
    Engine::GameObject* damageObject = nullptr;  // what caused it; may be empty
    Character* characterCause = nullptr;         // may be empty
    Weapon* weaponCause = nullptr;               // may be empty
};

}  // namespace GRV::Scripts::Core
