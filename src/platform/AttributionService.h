#pragma once
// Local stand-in for the install-attribution service: a component whose start routine takes one
// frame, and events (a name and a map of texts) appended as JSON lines to attribution.jsonl in the
// data folder and written to the trace as "attribution".

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Platform {

class AttributionService : public Engine::Component {
public:
    // The service's start; its owner runs it to the end.
    Engine::Routine StartService();
    bool started() const { return started_; }

    // Sent whether or not the service has started: the real service queues early events itself.
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values);

private:
    bool started_ = false;
};

}  // namespace Platform
