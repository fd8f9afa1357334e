#pragma once
// Named time groups. The keeper lists the groups of the game; a group is addressed by its 1-based
// position in the list, and 0 is the implicit root group "Root", which runs on the engine's frame
// delta time. Each group scales its parent's delta time, so scales multiply down the tree.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "framework/core/Singleton.h"

namespace ZentrikEngine::Timer {

class TimeController;

class TimeKeeper : public ZentrikEngine::Core::PersistentSingleton<TimeKeeper> {
public:
    // The keeper already in the game, or nullptr; unlike Instance it never creates one.
    static TimeKeeper* Existing();

    // 1 + the position of the first group named name; 1 (the first group) when none has that name.
    int getTimeLineIndex(const std::string& name) const;
    // "Root" followed by every group's name in list order.
    std::vector<std::string> getAllTimerName() const;
    // The group at index (1-based); nullptr for 0 or below, beyond the list, or a destroyed group.
    TimeController* getTimeController(int index) const;
    TimeController* getTimer(const std::string& name) const;
    void addTimerGroup(TimeController* controller);
    void removeTimerGroup(TimeController* controller);
    size_t groupCount() const { return timerGroup.size(); }

    std::vector<Engine::Ref<TimeController>> timerGroup;
};

}  // namespace ZentrikEngine::Timer
