/*
 * Filters messages by switch and threshold and sends them either to stderr or, during a capture,
 * to a string. The settings and the captured text are shared by the whole process.
 */
#include "engine/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool enabled = true;
LogLevel threshold = LogLevel::Info;
bool capturing = false;
std::string captured;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

bool Log::Wants(LogLevel level) {
    // Levels compare by their numeric value; a capture overrides both switch and threshold.
    return (enabled && level >= threshold) || capturing;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Repeated here because Write is public and can be called without passing through Emit.
    if (!Wants(level)) return;
    if (capturing) {
        captured += LevelName(level);
        captured += ": ";
        captured += message;
        captured += '\n';
        return;
    }
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool on) {
    enabled = on;
}
bool Log::Enabled() {
    return enabled;
}
void Log::SetThreshold(LogLevel level) {
    threshold = level;
}

void Log::BeginCapture() {
    capturing = true;
    // Also resets the string that EndCapture moved from.
    captured.clear();
}

std::string Log::EndCapture() {
    capturing = false;
    return std::move(captured);
}

}  // namespace Engine
