/*
 * Turns numbers into display text and text into numbers, keeping no state between calls. The
 * compact money label hands amounts under 10000 to the dotted grouping, which works on an unsigned
 * magnitude and puts the minus back last.
 */
#include "framework/util/StringUtils.h"

#include <charconv>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string GroupDigits(uint64_t magnitude) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    // The first group takes the one to three digits left over: 1234567 has 7, so lead is 1 and
    // 1.234.567 results.
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out.push_back('.');
        out.append(digits, i, 3);
    }
    return out;
}

// The magnitude of a signed value without overflowing at the most negative one.
uint64_t Magnitude(int64_t v) {
    return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
}

}  // namespace

int StringUtils::toInt(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    // from_chars takes "-" but not "+"; one sign only, so "+-5" is junk.
    if (b < e && text[b] == '+') {
        ++b;
        if (b < e && text[b] == '-') return 0;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + b, text.data() + e, value);
    // from_chars stops at the first character it cannot use, so end must reach e: 12x gives 0, as
    // does a number beyond int.
    if (error != std::errc() || end != text.data() + e || b == e) return 0;
    return value;
}

std::string StringUtils::convertMoneyAndAddText(int64_t money) {
    if (money < 10000) return addDotMoney(money);
    int64_t quotient = money / 1000;
    int64_t remainder = money % 1000;
    int unit = 0;
    // 1234567 starts as 1234 and 567, then becomes 1 and 234 with unit 1, which gives 1.23M.
    while (quotient > 999) {
        remainder = quotient % 1000;
        quotient /= 1000;
        ++unit;
    }
    // units has three entries; unit 3 is first reached at 10^12.
    if (unit >= 3) return std::to_string(money);
    std::string text = std::to_string(quotient);
    if (remainder >= 10) {
        int64_t hundredths = remainder / 10;
        text.push_back('.');
        // 10050 leaves hundredths 5, which must read 10.05K, not 10.5K.
        if (hundredths < 10) text.push_back('0');
        text += std::to_string(hundredths);
    }
    static constexpr const char* units[] = {"K", "M", "B"};
    text += units[unit];
    return text;
}

std::string StringUtils::addDotMoney(int64_t money) {
    std::string grouped = GroupDigits(Magnitude(money));
    return money < 0 ? "-" + grouped : grouped;
}

std::string StringUtils::clearWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

std::string StringUtils::ReplaceTag(std::string_view text, std::string_view tag, std::string_view value) {
    // An empty tag would match everywhere without moving at forward, so the loop would never end.
    if (tag.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (size_t hit; (hit = text.find(tag, at)) != std::string_view::npos; at = hit + tag.size()) {
        out.append(text, at, hit - at);
        out.append(value);
    }
    out.append(text, at);
    return out;
}
