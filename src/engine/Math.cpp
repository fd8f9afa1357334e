/*
 * Reads HTML-style hex colours into float channels, with HexDigit giving -1 for a character that
 * is no hex digit.
 */
#include "engine/Math.h"

#include <cstring>

namespace Engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha stays 1 when six digits are given. "#FF8000" becomes 1, 128/255 (about 0.502), 0, 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written after all digits have passed, so a refused text leaves out unchanged.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace Engine
