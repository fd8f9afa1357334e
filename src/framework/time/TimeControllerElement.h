#pragma once
// A per-object clock in a time group. Elements can hang under another element; the topmost one of
// the chain decides the group and the scale, the ones between do not count.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace ZentrikEngine::Timer {

class TimeControllerElement : public Engine::Component {
public:
    // This frame's seconds in the topmost element's group times that element's timeScale (the frame
    // delta time times it without a keeper or group). A looping chain is reported and cut.
    float deltaTime();
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }
    // Finishes once the element's deltaTime summed at each end of frame reaches sec; at once for
    // sec <= 0. Stops early, unfinished, when the element is destroyed. Start it with StartCoroutine.
    Engine::Routine WaitForSeconds(float sec);
    int customParent(int value, const char* label) const;

    // The same wait over a given element.
    struct WaitCustom {
        Engine::Ref<TimeControllerElement> time;
        Engine::Routine WaitForSeconds(float sec) const;
    };

    int _groupName = 0;  // a group index, despite the name
    Engine::Ref<TimeControllerElement> timeLineParent;
    float timeScale = 1;

private:
    static Engine::Routine Wait(Engine::Ref<TimeControllerElement> element, float sec);
};

}  // namespace ZentrikEngine::Timer
