#pragma once
// A scripted player: a JSON timeline of stick directions and clicks on named UI elements, so that a
// headless run can be played without a person.
//
//   {"events": [
//     {"frame": 30, "stick": [1, 0]},          // push the stick right from frame 30 on
//     {"time": 2.5, "click": "ButtonContinue"}, // click the element named ButtonContinue at 2.5 s
//     {"frame": 90, "stick": [0, 0]},          // let go
//     {"frame": 600, "quit": true}              // end the run
//   ]}
//
// "time" is unscaled seconds since start (so a frozen run still advances); each event has exactly
// one of "frame" or "time" and at least one of "stick", "click" or "quit". Events fire in order of
// when they are due, at the start of the frame.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Math.h"

namespace Engine {

struct InputScriptEvent {
    std::optional<uint64_t> frame;
    std::optional<double> time;
    std::optional<Vector2> stick;
    std::string click;
    bool quit = false;
};

class InputScript {
public:
    // Parse a script; on failure error names what is wrong (event index and field).
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> LoadFile(const std::string& path, std::string& error);

    const std::vector<InputScriptEvent>& events() const { return events_; }

    // Fire every event due at this frame and time; returns false once a quit event fired.
    bool Step(uint64_t frame, double unscaledTime);
    bool finished() const { return next_ >= events_.size(); }

    // The scripted stick direction (length at most 1).
    Vector2 stick() const { return stick_; }

    // Where clicks go; the UI routes them to the named element. A handler returns true when it found
    // the element.
    static void SetClickHandler(std::function<bool(const std::string&)> handler);
    static bool Click(const std::string& elementName);
    // The scripted stick of the running application's script (zero without a script).
    static Vector2 CurrentStick();
    static void SetCurrent(InputScript* script);

private:
    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    Vector2 stick_;
};

}  // namespace Engine
