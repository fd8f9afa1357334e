/*
 * Turns a JSON timeline into a list of events and fires them as frames pass. Parse yields a whole
 * script or nothing: the first bad event ends it with a message naming its index. Step then walks
 * the list once per call, updates the held stick direction, hands clicks to a handler shared by
 * the whole program, and marks an event as fired by emptying both its frame and its time. The
 * current script is a plain shared pointer through which other code reads the stick.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace Engine {

namespace {
// Scripts are short timelines: far below these.
constexpr Json::Limits kScriptLimits{size_t(8) << 20, 16};
// Built on first use: the UI module sets the handler from a static initialiser of its own.
std::function<bool(const std::string&)>& ClickHandler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}
// Not owned: a script must stay alive and in place while it is set here, since CurrentStick reads
// through the pointer.
InputScript* current = nullptr;
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    std::string why;
    std::optional<nlohmann::json> parsed = Json::Parse(text, why, kScriptLimits);
    if (!parsed) {
        error = "malformed JSON: the script " + why;
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    // A bare list is accepted as the events too, without the object around it.
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        if (!j.contains("events")) {
            error = "expected an object with an \"events\" list";
            return std::nullopt;
        }
        list = &j.at("events");
    }
    if (!list->is_array()) {
        error = "\"events\" must be a list";
        return std::nullopt;
    }
    InputScript script;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        std::string where = "event " + std::to_string(i);
        if (!e.is_object()) {
            error = where + ": expected an object";
            return std::nullopt;
        }
        InputScriptEvent ev;
        bool hasFrame = e.contains("frame"), hasTime = e.contains("time");
        // Equal flags mean that both or neither were given. Step relies on exactly one being set,
        // as an event with neither looks already fired.
        if (hasFrame == hasTime) {
            error = where + ": give exactly one of \"frame\" or \"time\"";
            return std::nullopt;
        }
        if (hasFrame) {
            // The JSON library keeps -1 as a signed number and 30.0 as a floating-point one, so
            // both are refused here.
            if (!e["frame"].is_number_unsigned()) {
                error = where + ": \"frame\" must be a whole number of 0 or more";
                return std::nullopt;
            }
            ev.frame = e["frame"].get<uint64_t>();
        } else {
            if (!e["time"].is_number() || e["time"].get<double>() < 0) {
                error = where + ": \"time\" must be a number of seconds, 0 or more";
                return std::nullopt;
            }
            ev.time = e["time"].get<double>();
        }
        if (e.contains("stick")) {
            const auto& s = e["stick"];
            auto component = [](const nlohmann::json& c) {
                // Bounded before the narrowing to float: the square of 1e6 is 1e12, far inside
                // float's range when the length is taken.
                return c.is_number() && std::fabs(c.get<double>()) <= 1e6;
            };
            if (!s.is_array() || s.size() != 2 || !component(s[0]) || !component(s[1])) {
                error = where + ": \"stick\" must be [x, y], numbers between -1000000 and 1000000";
                return std::nullopt;
            }
            Vector2 v{s[0].get<float>(), s[1].get<float>()};
            // Only longer directions are shortened: [3, 4] becomes (0.6, 0.8), while [0.5, 0]
            // stays a half push.
            if (v.Magnitude() > 1) v = v.Normalized();
            ev.stick = v;
        }
        if (e.contains("click")) {
            if (!e["click"].is_string() || e["click"].get<std::string>().empty()) {
                error = where + ": \"click\" must be the name of a UI element";
                return std::nullopt;
            }
            ev.click = e["click"];
        }
        if (e.contains("quit")) {
            if (!e["quit"].is_boolean()) {
                error = where + ": \"quit\" must be true or false";
                return std::nullopt;
            }
            ev.quit = e["quit"];
        }
        // Unknown fields are errors, so a misspelt name is reported instead of silently dropping
        // part of an event.
        for (auto it = e.begin(); it != e.end(); ++it) {
            static const char* known[] = {"frame", "time", "stick", "click", "quit"};
            if (std::none_of(std::begin(known), std::end(known),
                             [&](const char* k) { return it.key() == k; })) {
                error = where + ": unknown field \"" + it.key() + "\"";
                return std::nullopt;
            }
        }
        // "quit": false alone counts as nothing to do, but "stick": [0, 0] is an action, as it
        // lets go of the stick.
        if (!ev.stick && ev.click.empty() && !ev.quit) {
            error = where + ": nothing to do (give \"stick\", \"click\" or \"quit\")";
            return std::nullopt;
        }
        script.events_.push_back(std::move(ev));
    }
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fails only when read, so it is told apart
    // first.
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    // If the size cannot be found the check is skipped, and opening the file below decides.
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kScriptLimits.maxBytes) {
        error = "is larger than the " + Json::SizeText(kScriptLimits.maxBytes) + " a script may hold";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return Parse(s.str(), error);
}

bool InputScript::Step(uint64_t frame, double unscaledTime) {
    bool keepGoing = true;
    // Events are fired in file order among those due; a later-listed event that is due waits for
    // none of the earlier ones that are not.
    for (size_t i = next_; i < events_.size(); ++i) {
        auto& ev = events_[i];
        if (ev.frame == std::nullopt && ev.time == std::nullopt) continue;  // already fired
        // The comparison is not for equality, so an event whose frame or time was passed over
        // still fires at the next step. The small slack makes up for rounding in summed time:
        // 2.4999999995 counts as 2.5.
        bool due = ev.frame ? frame >= *ev.frame : unscaledTime + 1e-9 >= *ev.time;
        if (!due) continue;
        // The direction holds until another stick event replaces it; of two due in the same step,
        // the later in the list wins.
        if (ev.stick) {
            stick_ = *ev.stick;
            Trace::Event("input_stick", {{"x", stick_.x}, {"y", stick_.y}});
        }
        if (!ev.click.empty()) {
            bool found = Click(ev.click);
            Trace::Event("input_click", {{"element", ev.click}, {"found", found}});
            if (!found) Log::Warning("input script: no clickable element is named '", ev.click, "'");
        }
        // The loop goes on after a quit, so other events due in this step still fire.
        if (ev.quit) keepGoing = false;
        ev.frame.reset();
        ev.time.reset();
    }
    while (next_ < events_.size() && !events_[next_].frame && !events_[next_].time) ++next_;
    // The index has moved only past the leading run of fired events. With events 0 and 2 fired it
    // is 1, and event 2 is skipped by its empty frame and time until event 1 fires.
    return keepGoing;
}

void InputScript::SetClickHandler(std::function<bool(const std::string&)> handler) {
    ClickHandler() = std::move(handler);
}

bool InputScript::Click(const std::string& elementName) {
    // Calling an empty std::function throws, so without a handler the click is reported as not
    // found.
    return ClickHandler() && ClickHandler()(elementName);
}

Vector2 InputScript::CurrentStick() {
    return current ? current->stick() : Vector2{};
}
void InputScript::SetCurrent(InputScript* script) {
    current = script;
}

}  // namespace Engine
