/*
 * Checks JSON text before the library sees it, first its size and then the nesting of its
 * brackets, and turns what the parser throws into a reason for the caller. The size test comes
 * first, so the bracket scan runs over a bounded text. Depth measures a value already built and
 * counts levels as the scan does, so its result can be held against Limits::maxDepth. Nothing is
 * kept between calls.
 */
#include "engine/JsonText.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace Engine::Json {

namespace {

// The text after the library's "[json.exception.name.NNN] " tag.
std::string Untagged(const char* what) {
    std::string text = what;
    // Text that does not start with the tag, or has no "] " after it, is returned whole.
    if (!text.empty() && text[0] == '[')
        if (auto end = text.find("] "); end != std::string::npos) text = text.substr(end + 2);
    return text;
}

// False when lists and objects nest deeper than the limit. Exact for valid JSON; text that is not
// valid JSON is refused by the parser whatever this finds.
bool NestingWithin(std::string_view text, int maxDepth, size_t& where) {
    // Brackets inside strings are text, not nesting, so the scan follows quotes and backslashes:
    // in ["[\"["] the depth reaches 1.
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            // May fall below zero on unbalanced text such as "]]", which the parser then refuses.
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string SizeText(size_t bytes) {
    // The larger unit is used for exact multiples: 3072 gives "3 KiB" and 1536 stays "1536 bytes".
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (size_t(1) << 10) && bytes % (size_t(1) << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string& why, const Limits& limits,
                                    size_t* at) {
    if (at) *at = 0;
    if (text.size() > limits.maxBytes) {
        why = "is larger than the " + SizeText(limits.maxBytes) + " it may hold (" +
              std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    size_t where = 0;
    if (!NestingWithin(text, limits.maxDepth, where)) {
        why = "nests lists and objects deeper than " + std::to_string(limits.maxDepth) + " levels (at byte " +
              std::to_string(where) + ")";
        if (at) *at = where;
        return std::nullopt;
    }
    // The two specific handlers stand before the one for their base class, which would otherwise
    // take their errors.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = Untagged(e.what());
        // Drops the line and column in front of "syntax error"; the position goes to the caller
        // through at.
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        why = "does not parse (" + what + ")";
        if (at) *at = e.byte;
    } catch (const nlohmann::json::out_of_range& e) {
        why = "holds a number out of range (" + Untagged(e.what()) + ")";
    } catch (const nlohmann::json::exception& e) {
        why = "does not parse (" + Untagged(e.what()) + ")";
    } catch (const std::bad_alloc&) {
        why = "is too large to be read into memory";
    }
    return std::nullopt;
}

int Depth(const nlohmann::json& value) {
    int deepest = 0;
    // Pairs a value still to visit with the number of lists and objects around it. For [[1]] the
    // outer list is taken with 0 and the inner with 1, so the result is 2.
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [j, depth] = pending.back();
        pending.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *j)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace Engine::Json
