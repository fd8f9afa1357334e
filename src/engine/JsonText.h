#pragma once
// Reading JSON text that comes from outside the program (save files, preferences, data assets,
// input scripts, override files) within limits, so that no text can crash the reader:
//
//     std::string why;
//     std::optional<nlohmann::json> j = Json::Parse(text, why);
//     if (!j) Log::Warning(file, ": ", why);
//
// Parse never throws: every error of the parser (a syntax error, a number too large for a double,
// invalid UTF-8) comes back as a reason. Text nested deeper than the limit is refused before it is
// parsed, since copying, comparing and writing a JSON value recurse once per level; a value that
// passed Parse can be handled by all of them. Text larger than the size limit is refused too.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Json {

struct Limits {
    size_t maxBytes = size_t(16) << 20;  // 16 MiB
    int maxDepth = 128;                  // nested lists and objects
};

// The value in the text, or nothing with why it was refused (and, when `at` is given, the byte
// offset where it went wrong, 0 when there is none).
std::optional<nlohmann::json> Parse(std::string_view text, std::string& why, const Limits& limits = {},
                                    size_t* at = nullptr);

// The deepest nesting of lists and objects in a value (a number or text is 0, [] is 1), found
// without recursion.
int Depth(const nlohmann::json& value);

// The size as a short text ("4 MiB", "512 bytes") for messages.
std::string SizeText(size_t bytes);

}  // namespace Engine::Json
