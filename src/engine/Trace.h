#pragma once
// The trace: one JSON object per line for every game event worth checking from outside (state
// changes, spawns, deaths, saves...). Off unless a file is opened; each line carries the frame and
// the scaled time so tests can line events up.

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class Trace {
public:
    // Start writing to path (truncating it); false with a logged reason when it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool Enabled() { return enabled_; }
    // Write {"event": name, "frame": n, "time": t, ...fields}.
    static void Event(const char* name, nlohmann::json fields = nlohmann::json::object());
    // Tests can listen instead of reading a file.
    static void SetListener(std::function<void(const nlohmann::json&)> listener);

private:
    static inline bool enabled_ = false;
};

}  // namespace Engine
