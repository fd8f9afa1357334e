/*
 * Measures an object's time by climbing timeLineParent to the topmost element, then scaling that
 * element's group time. The waits sum this value frame by frame, so a change of scale, group or
 * parent takes effect in the middle of a wait.
 */
#include "framework/time/TimeControllerElement.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/time/TimeController.h"
#include "framework/time/TimeKeeper.h"

namespace ZentrikEngine::Timer {

float TimeControllerElement::deltaTime() {
    TimeControllerElement* top = this;
    // Chains are a few elements long; a thousand links can only be a loop.
    for (int steps = 0; top->timeLineParent; ++steps) {
        if (steps > 1000) {
            Engine::Log::Error("Time element on \"", top->gameObject().name(),
                               "\" closes a loop of parent elements; the link is cut");
            // The element reached here becomes the top, so its own group and scale apply from now
            // on.
            top->timeLineParent = nullptr;
            break;
        }
        top = top->timeLineParent.Get();
    }
    TimeKeeper* keeper = TimeKeeper::Existing();
    // Index 0 also yields nullptr, so an element under "Root" uses the plain frame delta time.
    TimeController* group = keeper ? keeper->getTimeController(top->_groupName) : nullptr;
    if (!group) return Engine::Time::deltaTime() * top->timeScale;
    return group->getDeltaTime() * top->timeScale;
}

Engine::Routine TimeControllerElement::Wait(Engine::Ref<TimeControllerElement> element, float sec) {
    float counter = 0;
    if (sec <= 0) co_return;
    while (element) {
        co_await Engine::WaitForEndOfFrame();
        // The element can be destroyed while the routine is suspended, so it is tested again
        // before use.
        if (!element) co_return;
        counter += element->deltaTime();
        if (counter >= sec) co_return;
    }
}

Engine::Routine TimeControllerElement::WaitForSeconds(float sec) {
    return Wait(this, sec);
}

Engine::Routine TimeControllerElement::WaitCustom::WaitForSeconds(float sec) const {
    return Wait(time, sec);
}

int TimeControllerElement::customParent(int value, const char*) const {
    TimeKeeper* keeper = TimeKeeper::Existing();
    return std::min(value, keeper ? int(keeper->groupCount()) : 0);
}

}  // namespace ZentrikEngine::Timer
