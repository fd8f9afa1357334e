#pragma once
// What the enemy brain and graph blocks know of the hero: the run manager's main player, absent
// when there is none or its object is gone, and the approach rule they steer by.
//
// Each call costs a look at the run manager's stored instance: nothing here walks the actors.

#include "engine/Math.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class Character;

namespace AI {

// The hero, or nullptr when the run has none or its object was destroyed.
Character* MainPlayer();
// The hero when present and not dead, else nullptr.
Character* LiveMainPlayer();
// The unit direction from the actor at p toward the point standOff short of the hero at h on the
// line between them; zero when the actor is on that point or on the hero.
Engine::Vector2 ApproachGoal(Engine::Vector2 h, Engine::Vector2 p, float standOff);
Engine::Vector2 ApproachDirection(Engine::Vector2 h, Engine::Vector2 p, float standOff);
// Turns the actor of this object to face the hero at h: right when h lies to its right, else left.
void FaceToward(Character& actor, Engine::Vector2 h);

}  // namespace AI

}  // namespace GRV::Scripts::Core
