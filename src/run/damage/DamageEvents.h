#pragma once
// The records the damage path raises on the event bus: a hit that dealt damage, and a hit dodged.
// Pointers are valid during the delivery only.

#include "framework/game_util/GRVUltis.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class Character;
class Health;
class Weapon;

struct GRVUltis::DamageEvent {
    Engine::GameObject* damageObject = nullptr;
    Weapon* weapon = nullptr;             // may be empty
    Character* CharacterCause = nullptr;  // may be empty
    Health* healthAffected = nullptr;
    bool isCritical = false;
    double damage = 0;
};

struct GRVUltis::DodgeEvent {
    Health* mainHealth = nullptr;
};

}  // namespace GRV::Scripts::Core
