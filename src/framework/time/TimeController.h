#pragma once
// A time group: its delta time is its parent group's times timScale (the frame delta time times
// timScale under "Root"). Groups are scene data listed by the TimeKeeper.

#include <string>

#include "engine/Component.h"

namespace ZentrikEngine::Timer {

class TimeController : public Engine::Component {
public:
    // Seconds of this group's time for the current frame. A parent chain that loops back on itself
    // is reported once and cut where it closes (that group then hangs under "Root").
    float getDeltaTime();
    // The frame delta time, unscaled by any group.
    float deltaTime() const;
    float TimScale() const { return timScale; }
    void SetTimScale(float scale) { timScale = scale; }
    // Editor aid: a parent index clamped to the last group.
    int customParent(int value, const std::string& label) const;

    std::string nameGroup;
    int _parent = 0;  // 0 = "Root"
    float timScale = 1;
};

}  // namespace ZentrikEngine::Timer
