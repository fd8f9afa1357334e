#include "framework/time/TimeController.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/time/TimeKeeper.h"

namespace ZentrikEngine::Timer {

float TimeController::deltaTime() const {
    return Engine::Time::deltaTime();
}

float TimeController::getDeltaTime() {
    TimeKeeper* keeper = TimeKeeper::Existing();
    // Without a keeper there are no groups, and a lone group's own scale does not apply either.
    if (!keeper) return Engine::Time::deltaTime();
    float scale = timScale;
    // Walk up iteratively: a chain can be no longer than the list, so a longer one has looped.
    TimeController* group = this;
    size_t steps = 0;
    while (TimeController* parent = keeper->getTimeController(group->_parent)) {
        if (++steps > keeper->groupCount()) {
            Engine::Log::Error("Time group \"", group->nameGroup,
                               "\" closes a loop of parent groups (parent ", group->_parent, " \"",
                               parent->nameGroup, "\"); it now hangs under Root");
            group->_parent = 0;
            break;
        }
        scale *= parent->timScale;
        group = parent;
    }
    if (steps > keeper->groupCount()) return getDeltaTime();  // measure again on the mended chain
    return Engine::Time::deltaTime() * scale;
}

int TimeController::customParent(int value, const std::string&) const {
    TimeKeeper* keeper = TimeKeeper::Existing();
    int last = keeper ? int(keeper->groupCount()) : 0;
    return std::min(value, last);
}

}  // namespace ZentrikEngine::Timer
