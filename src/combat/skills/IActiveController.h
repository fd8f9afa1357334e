#pragma once
// A skill the actor fires on demand (Character::ActiveSkill by the skill's id): it runs, then calls
// the finish callback it was given, once.

#include <functional>
#include <string>

namespace GRV::Scripts::Core {

class IActiveController {
public:
    virtual ~IActiveController() = default;
    virtual const std::string& ID() const = 0;
    virtual void OnExecuteController(std::function<void()> onFinish) = 0;
};

}  // namespace GRV::Scripts::Core
