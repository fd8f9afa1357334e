/*
 * Shortens source positions for messages and logs names registered twice.
 */
#include "engine/Registrations.h"

#include <string_view>

#include "engine/Log.h"

namespace Engine {

std::string Registrations::Place(const SourcePlace& where) {
    std::string_view file = where.file_name();
    // From the source folder on: the build machine's own path says nothing.
    if (auto at = file.rfind("/src/"); at != std::string_view::npos)
        file.remove_prefix(at + 1);
    else if (auto t = file.rfind("/tests/"); t != std::string_view::npos)
        file.remove_prefix(t + 1);
    return std::string(file) + ":" + std::to_string(where.line_number());
}

void Registrations::Duplicate(const char* kind, const std::string& name, const std::string& first,
                              const std::string& second) {
    Log::Error("the ", kind, " '", name, "' is registered twice, at ", first, " and at ", second,
               "; the first is kept");
}

}  // namespace Engine
