#pragma once
// A skill the actor fires on demand: Character::ActiveSkill(id, onFinish) finds it by ID and calls
// OnExecuteController. The skill calls onFinish at every completion of that execution (its time
// running out, or OnComplete called by a chained skill), never when it is not completed.

#include <functional>
#include <string>

namespace GRV::Scripts::Core {

class IActiveController {
public:
    virtual ~IActiveController() = default;
    virtual const std::string& ID() const = 0;
    virtual void OnExecuteController(std::function<void()> onFinish) = 0;
    // Ends the active period now: a pending wind-up is cancelled and the finish callback runs. The
    // skill bases complete by themselves; a controller without a period may leave it empty.
    virtual void OnComplete() {}
};

}  // namespace GRV::Scripts::Core
