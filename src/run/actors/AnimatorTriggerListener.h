#pragma once
// Relays the named animation events of a model: the first trigger of that name runs its action,
// then every chained listener (the animation-event relays of the weapons the actor holds) gets the
// same event. An Animator on the same object feeds it its timeline's events.

#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

struct AnimatorTriggerBehavior {
    std::string eventName;
    Engine::CallbackList<> action;
};

class AnimatorTriggerListener : public Engine::Component {
public:
    std::vector<Engine::Ref<AnimatorTriggerListener>> listeners;
    std::vector<AnimatorTriggerBehavior> triggers;

    void Trigger(const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    uint32_t animatorListener = 0;
    int depth = 0;
};

}  // namespace GRV::Scripts::Core
