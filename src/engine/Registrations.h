#pragma once
// What the registries of types, templates and scenes share: where a registration was made, and the
// error for a name registered twice, which names both places. The first registration is kept.

#include <source_location>
#include <string>

namespace Engine {

class Registrations {
public:
    // "src/run/Coin.cpp:12"
    static std::string Place(const std::source_location& where);
    static void Duplicate(const char* kind, const std::string& name, const std::string& first,
                          const std::string& second);
};

}  // namespace Engine
