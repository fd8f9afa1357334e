#pragma once
// Raised on the event bus when a Health dies: first the object's record, then, when an actor carried
// the Health, the actor's. Pointers are valid during the delivery only; the causes may be empty (an
// actor ended outright by Kill has none). Listeners may change the run state inside the delivery.

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class Character;
class Weapon;

struct GameObjectDeathEvent {
    Engine::GameObject* deathEntity = nullptr;  // the object of the Health
    Engine::GameObject* damageObject = nullptr;
    Character* characterCause = nullptr;
    Weapon* weaponCause = nullptr;
};

struct CharacterDeathEvent {
    Character* deathEntity = nullptr;
    Engine::GameObject* damageObject = nullptr;
    Character* characterCause = nullptr;
    Weapon* weaponCause = nullptr;
};

}  // namespace GRV::Scripts::Core
