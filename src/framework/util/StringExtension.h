#pragma once

#include <string>
#include <string_view>

class StringExtension {
public:
    // Takes the text between the end of the first a and the start of the first b in main and
    // replaces every occurrence of it by replacement. When a or b is missing, or nothing lies
    // between them, main comes back unchanged and a warning names the missing marker.
    static std::string ReplaceStringBetween(std::string_view main, std::string_view a, std::string_view b,
                                            std::string_view replacement);
};
