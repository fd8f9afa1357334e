#pragma once
// What the combat use-item controllers share: whether a controller's id lets it react to the hit of
// a damage object, and the item a controller is told by. (The actors around a place:
// ActorsAround, run/core/WorldEntities.h.)

#include <string>

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class IBaseUseItemController;

// The id of the controller's item, for messages; "(no item)" for one made in code.
const std::string& UseItemName(const IBaseUseItemController& controller);

// An id-less controller reacts to every hit; one with an id only to hits of a damage object whose
// IUseItemFilter lists it.
bool PassesUseItemFilter(const IBaseUseItemController& controller, const Engine::GameObject* damageObject);

}  // namespace GRV::Scripts::Core
