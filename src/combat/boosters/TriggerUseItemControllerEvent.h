#pragma once
// The argument of IBaseUseItemController::TriggerUseItemController: which trigger fired and the
// object that carries it (a weapon or a projectile). Passed by value; mainObject is valid during
// the call.

#include <string>

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

struct TriggerUseItemControllerEvent {
    std::string triggerID;
    Engine::GameObject* mainObject = nullptr;
};

}  // namespace GRV::Scripts::Core
