#pragma once
// What the combat use-item controllers share: whether a controller's id lets it react to the hit of
// a damage object, which actors stand around a place, and the item a controller is told by.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class IBaseUseItemController;
class WorldEntitiesCollection;

// The id of the controller's item, for messages; "(no item)" for one made in code.
const std::string& UseItemName(const IBaseUseItemController& controller);

// An id-less controller reacts to every hit; one with an id only to hits of a damage object whose
// IUseItemFilter lists it.
bool PassesUseItemFilter(const IBaseUseItemController& controller, const Engine::GameObject* damageObject);

// The actors of world off ownLayer whose own place lies strictly within radius of centre in the
// plane, in the collection's order, into out (emptied first). Found through a physics query around
// centre, so only actors with a collider are seen, and the cost follows what stands in the circle,
// not the size of the collection. Allocates nothing once warm.
void ActorsAround(const WorldEntitiesCollection& world, Engine::Vector2 centre, float radius, int ownLayer,
                  std::vector<Engine::GameObject*>& out);

}  // namespace GRV::Scripts::Core
