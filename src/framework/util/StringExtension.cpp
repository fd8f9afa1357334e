/*
 * Swaps the text between two markers, or warns and returns the input unchanged.
 */
#include "framework/util/StringExtension.h"

#include "engine/Log.h"
#include "framework/util/StringUtils.h"

std::string StringExtension::ReplaceStringBetween(std::string_view main, std::string_view a,
                                                  std::string_view b, std::string_view replacement) {
    size_t first = main.find(a);
    size_t second = main.find(b);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        Engine::Log::Warning("ReplaceStringBetween: marker \"", first == std::string_view::npos ? a : b,
                             "\" not found in \"", main, "\"");
        return std::string(main);
    }
    size_t start = first + a.size();
    // Both searches start at the beginning, so a second marker lying before the first, or equal to
    // it, ends here. For "x<a>y" with "<" and ">", start is 2 and second is 3, leaving "a".
    if (second <= start) {
        Engine::Log::Warning("ReplaceStringBetween: nothing between \"", a, "\" and \"", b, "\" in \"", main,
                             "\"");
        return std::string(main);
    }
    return StringUtils::ReplaceTag(main, main.substr(start, second - start), replacement);
}
