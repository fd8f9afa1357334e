/*
 * Hands a component its time element and caches it in _time; both getters share that cache, so
 * whichever runs first decides what the other returns.
 */
#include "framework/time/TimeControlBehavior.h"

#include "engine/GameObject.h"
#include "framework/time/TimeKeeper.h"

namespace ZentrikEngine::Timer {

TimeControllerElement* TimeControlBehavior::time() {
    if (_time) return _time.Get();
    TimeControllerElement* element = GetComponent<TimeControllerElement>();
    if (!element) {
        element = gameObject().AddComponent<TimeControllerElement>();
        // Without a keeper the index is 1, matching getTimeLineIndex's own fallback.
        TimeKeeper* keeper = TimeKeeper::Existing();
        element->_groupName = keeper ? keeper->getTimeLineIndex("Global") : 1;
    }
    _time = element;
    return element;
}

TimeControllerElement* TimeControlBehavior::timeRaw() {
    if (!_time) _time = gameObject().AddComponent<TimeControllerElement>();
    return _time.Get();
}

}  // namespace ZentrikEngine::Timer
