/*
 * Sends trace events as JSON objects to a listener, a file with one object per line, or both.
 * Write and WriteObject stamp each event with its name, frame and game time, add the caller's
 * fields and pass it to Emit. Open, Close and SetListener keep enabled_ true while at least one
 * output is set.
 */
#include "engine/Trace.h"

#include <cstdio>
#include <functional>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

namespace {
FILE* file = nullptr;
std::function<void(const nlohmann::json&)> listener;
}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Error("cannot open the trace file '", path, "' for writing");
        return false;
    }
    enabled_ = true;
    return true;
}

void Trace::Close() {
    if (file) std::fclose(file);
    file = nullptr;
    enabled_ = static_cast<bool>(listener);
}

void Trace::SetListener(std::function<void(const nlohmann::json&)> fn) {
    listener = std::move(fn);
    enabled_ = file || listener;
}

nlohmann::json TraceValue::ToJson() const {
    switch (kind_) {
        case Kind::Bool:
            return b_;
        case Kind::Int:
            return i_;
        case Kind::UInt:
            return u_;
        case Kind::Double:
            return d_;
        case Kind::Text:
            return std::string(text_);
        case Kind::Json:
            return *json_;
    }
    return nullptr;
}

void Trace::Write(const char* name, std::initializer_list<TraceField> fields) {
    nlohmann::json line = {{"event", name}, {"frame", Time::frameCount()}, {"time", Time::time()}};
    // A field named event, frame or time replaces the stamped value.
    for (const TraceField& f : fields) line[f.name] = f.value.ToJson();
    Emit(line);
}

void Trace::WriteObject(const char* name, const nlohmann::json& fields) {
    nlohmann::json line = {{"event", name}, {"frame", Time::frameCount()}, {"time", Time::time()}};
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    Emit(line);
}

void Trace::Emit(nlohmann::json& line) {
    if (listener) listener(line);
    if (file) {
        // The replace handler substitutes U+FFFD for invalid UTF-8, where the default one would
        // throw.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), file);
        // Flushing each line hands it to the system at once, so it survives a crash of the
        // program.
        std::fflush(file);
    }
}

}  // namespace Engine
