#pragma once
// The trace: one JSON object per line for every game event worth checking from outside (state
// changes, spawns, deaths, saves...). Off unless a file is opened; each line carries the frame and
// the scaled time so tests can line events up.
//
//   Trace::Event("spawn", {{"name", name}, {"x", p.x}, {"level", 3}});
//
// The fields are a list of plain name/value pairs that refer to the caller's values: while tracing
// is off an event builds nothing and allocates nothing. A value may be a number, a bool, a text or
// a JSON value the caller already holds.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class TraceValue {
public:
    TraceValue(bool v) : kind_(Kind::Bool), b_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) TraceValue(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = int64_t(v);
        } else {
            kind_ = Kind::UInt;
            u_ = uint64_t(v);
        }
    }
    template <class T>
    requires std::is_floating_point_v<T> TraceValue(T v) : kind_(Kind::Double), d_(double(v)) {}
    TraceValue(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    TraceValue(std::string_view v) : kind_(Kind::Text), text_(v) {}
    TraceValue(const std::string& v) : kind_(Kind::Text), text_(v) {}
    TraceValue(const nlohmann::json& v) : kind_(Kind::Json), json_(&v) {}

    nlohmann::json ToJson() const;

private:
    enum class Kind { Bool, Int, UInt, Double, Text, Json };
    Kind kind_;
    union {
        bool b_;
        int64_t i_;
        uint64_t u_;
        double d_;
    };
    std::string_view text_;
    const nlohmann::json* json_ = nullptr;
};

struct TraceField {
    const char* name;
    TraceValue value;
};

class Trace {
public:
    // Start writing to path (truncating it); false with a logged reason when it cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool Enabled() { return enabled_; }
    // Write {"event": name, "frame": n, "time": t, ...fields}.
    static void Event(const char* name, std::initializer_list<TraceField> fields = {}) {
        if (enabled_) Write(name, fields);
    }
    // The same with fields the caller already holds as a JSON object (its members become fields).
    // For callers that keep such a record anyway; build it only while Enabled().
    static void Event(const char* name, const nlohmann::json& fields) {
        if (enabled_) WriteObject(name, fields);
    }
    // Tests can listen instead of reading a file.
    static void SetListener(std::function<void(const nlohmann::json&)> listener);

private:
    static void Write(const char* name, std::initializer_list<TraceField> fields);
    static void WriteObject(const char* name, const nlohmann::json& fields);
    static void Emit(nlohmann::json& line);
    static inline bool enabled_ = false;
};

}  // namespace Engine
