/*
 * Writes each event as one JSON line to a file and mirrors it to the trace, without consulting the
 * flag that the start routine sets a frame later.
 */
#include "platform/AttributionService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace Platform {

Engine::Routine AttributionService::StartService() {
    // The test after the wait goes through this Ref, so started_ is left alone when it has become
    // empty.
    Engine::Ref<AttributionService> self(this);
    co_await Engine::NextFrame();
    if (self) self->started_ = true;
    Engine::Trace::Event("attribution", {{"action", "started"}});
}

void AttributionService::SendEvent(const std::string& eventName,
                                   const std::map<std::string, std::string>& values) {
    nlohmann::json line = {{"event", eventName}, {"values", values}};
    std::ofstream out(Engine::Application::dataDir() / "attribution.jsonl", std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out) Engine::Log::Warning("attribution: cannot append to attribution.jsonl in the data folder");
    Engine::Trace::Event("attribution", {{"name", eventName}, {"values", nlohmann::json(values)}});
}

}  // namespace Platform
