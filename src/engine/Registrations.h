#pragma once
// What the registries of types, templates and scenes share: where a registration was made, and the
// error for a name registered twice, which names both places. The first registration is kept.

#include <string>

namespace Engine {

// Where a call was written, captured as a default argument: SourcePlace where = SourcePlace::current().
// (The standard library's own source_location is not usable by every compiler the project builds
// with; the file and line built-ins are.)
struct SourcePlace {
    const char* file = "";
    int line = 0;
    static SourcePlace current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
    const char* file_name() const { return file; }
    int line_number() const { return line; }
};

class Registrations {
public:
    // "src/run/Coin.cpp:12"
    static std::string Place(const SourcePlace& where);
    static void Duplicate(const char* kind, const std::string& name, const std::string& first,
                          const std::string& second);
};

}  // namespace Engine
