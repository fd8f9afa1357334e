#pragma once
// The base of components that carry a time element (actor abilities, feedback actions).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "framework/time/TimeControllerElement.h"

namespace ZentrikEngine::Timer {

class TimeControlBehavior : public Engine::Component {
public:
    // The cached element, else the object's own, else a new one in group "Global" (the first group
    // when none is named so).
    TimeControllerElement* time();
    // The cached element, else a new one with default settings (no search).
    TimeControllerElement* timeRaw();

protected:
    TimeControlBehavior() = default;

private:
    Engine::Ref<TimeControllerElement> _time;
};

}  // namespace ZentrikEngine::Timer
