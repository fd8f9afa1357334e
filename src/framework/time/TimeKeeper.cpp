/*
 * Translates between group names, 1-based indexes and the entries of timerGroup. Indexes are list
 * positions held by elements and groups as plain ints, so the order of the list matters to them.
 */
#include "framework/time/TimeKeeper.h"

#include <algorithm>

#include "engine/Scene.h"
#include "framework/time/TimeController.h"

namespace ZentrikEngine::Timer {

TimeKeeper* TimeKeeper::Existing() {
    if (TimeKeeper* k = InstanceRaw()) return k;
    return Engine::SceneManager::FindObjectOfType<TimeKeeper>();
}

int TimeKeeper::getTimeLineIndex(const std::string& name) const {
    // A destroyed group is skipped but still takes up its position, so the groups after it keep
    // their indexes.
    for (size_t i = 0; i < timerGroup.size(); ++i)
        if (timerGroup[i] && timerGroup[i]->nameGroup == name) return int(i) + 1;
    return 1;
}

std::vector<std::string> TimeKeeper::getAllTimerName() const {
    std::vector<std::string> names{"Root"};
    for (const auto& group : timerGroup) names.push_back(group ? group->nameGroup : std::string());
    return names;
}

TimeController* TimeKeeper::getTimeController(int index) const {
    if (index <= 0 || size_t(index) > timerGroup.size()) return nullptr;
    // Index 1 reads slot 0.
    return timerGroup[size_t(index) - 1].Get();
}

TimeController* TimeKeeper::getTimer(const std::string& name) const {
    for (const auto& group : timerGroup)
        if (group && group->nameGroup == name) return group.Get();
    return nullptr;
}

void TimeKeeper::addTimerGroup(TimeController* controller) {
    if (!controller) return;
    if (std::find(timerGroup.begin(), timerGroup.end(), Engine::Ref<TimeController>(controller)) ==
        timerGroup.end())
        timerGroup.emplace_back(controller);
}

void TimeKeeper::removeTimerGroup(TimeController* controller) {
    // Later groups move down one: after slot 0 goes, index 2 becomes 1. A null controller removes
    // the entries whose group is gone.
    std::erase_if(timerGroup, [&](const Engine::Ref<TimeController>& g) { return g.Get() == controller; });
}

}  // namespace ZentrikEngine::Timer
