/*
 * Shortens and expands big numbers as strings of digits, so their length is not bound by a numeric
 * type. ToKMBTA sends its input through clearDot first, which lets it take text that is already
 * abbreviated, then picks the suffix by digit count, cuts and rounds on characters. The hour text
 * and the tag removal stand apart from that path, and no call leaves state behind.
 */
#include "framework/util/objExtend.h"

#include <cmath>

#include "engine/Log.h"

namespace {

constexpr std::string_view suffixLetters = "abcdefghijklmnopqrst";  // aa .. at
// The first letter stands for 1000^5, so 20 letters end at 5 + 20 - 1 = 24.
constexpr size_t lastSuffixGroup = 5 + suffixLetters.size() - 1;    // at = 1000^24

std::string RemoveAll(std::string text, char c) {
    std::erase(text, c);
    return text;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // what must not be empty, or find would match without end. Stepping over with keeps inserted
    // text from being searched again.
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

// digits + 1 in decimal, for rounding carries.
std::string IncrementDigits(std::string digits) {
    // 129 ends as 130 inside the loop; 999 turns into 000 and gets its leading 1 after it.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

}  // namespace

std::string objExtend::clearDot(std::string_view input) {
    std::string text = RemoveAll(std::string(input), ' ');
    size_t dot = text.rfind('.');
    // Counts the characters after the last dot, suffix included, so each suffix below takes its
    // own length off again. For 12.34K that is 3, then 2: 12.34000 loses two zeros and becomes
    // 12340.
    int cut = dot == std::string::npos ? 0 : int(text.size() - dot - 1);
    bool abbreviated = false;
    static constexpr std::pair<char, std::string_view> units[] = {
        {'K', "000"}, {'M', "000000"}, {'B', "000000000"}, {'T', "000000000000"}};
    for (auto [letter, zeros] : units) {
        if (text.find(letter) == std::string::npos) continue;
        text = ReplaceAll(std::move(text), std::string_view(&letter, 1), zeros);
        --cut;
        abbreviated = true;
    }
    size_t a = text.find('a');
    if (a != std::string::npos && a + 1 < text.size() &&
        suffixLetters.find(text[a + 1]) != std::string_view::npos) {
        size_t n = suffixLetters.find(text[a + 1]);
        // aa writes 15 zeros, ab 18, and so on by three.
        text.replace(a, 2, std::string(15 + 3 * n, '0'));
        cut -= 2;
        abbreviated = true;
    }
    // Without a suffix the dots are taken as grouping, so 1.234 gives 1234.
    if (!abbreviated) return RemoveAll(std::move(text), '.');
    // The decimals already stand for some of the zeros just written.
    if (cut > 0) text.resize(text.size() > size_t(cut) ? text.size() - cut : 0);
    return RemoveAll(std::move(text), '.');
}

std::string objExtend::ToKMBTA(std::string_view numstr) {
    std::string normal = clearDot(numstr);
    bool negative = !normal.empty() && normal[0] == '-';
    std::string digits = negative ? normal.substr(1) : normal;
    bool valid = !digits.empty();
    for (char c : digits) valid = valid && c >= '0' && c <= '9';
    // Catches an empty text and a lone minus as well as stray characters.
    if (!valid) {
        Engine::Log::Error("ToKMBTA: \"", numstr, "\" is not a whole number");
        return std::string(numstr);
    }
    // The pattern is chosen by the digits as written, leading zeros included; the shown number
    // has none.
    auto stripZeros = [](std::string text) {
        // The cap at size - 1 keeps the last digit, so 000 becomes 0.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return text;
    };
    const size_t length = digits.size();
    if (length <= 3) {
        std::string plain = stripZeros(digits);
        return (negative && plain != "0" ? "-" : "") + plain;
    }

    size_t groups;  // powers of 1000 divided out
    int decimals;
    std::string suffix;
    if (length <= 6)
        groups = 1, decimals = 1, suffix = "K";
    else if (length <= 9)
        groups = 2, decimals = 2, suffix = "M";
    else if (length <= 12)
        groups = 3, decimals = 2, suffix = "B";
    else if (length <= 15)
        groups = 4, decimals = 3, suffix = "T";
    else {
        // Past "at" the number stays counted in at rather than reading beyond the letters.
        groups = std::min((length - 1) / 3, lastSuffixGroup);
        decimals = 0;
        // 16 digits give 15 / 3 = 5 groups and aa; 19 digits give 6 and ab.
        suffix = std::string("a") + suffixLetters[groups - 5];
    }
    size_t intLength = length - 3 * groups;
    std::string integer = digits.substr(0, intLength);
    std::string fraction = digits.substr(intLength, decimals);
    // decimals is below 3 * groups in every case above, so this index stays inside digits.
    char next = digits[intLength + decimals];
    if (next >= '5') {  // half up, carrying into the integer part
        // 1995000 has integer 1 and fraction 99; 199 + 1 = 200 splits into 2 and 00, shown as 2M.
        std::string all = IncrementDigits(integer + fraction);
        integer = all.substr(0, all.size() - decimals);
        fraction = all.substr(all.size() - decimals);
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    integer = stripZeros(std::move(integer));
    // The two-letter pattern "#,##0" groups the whole number in thousands.
    if (decimals == 0)
        for (size_t i = integer.size(); i > 3; i -= 3) integer.insert(i - 3, ",");
    // A value cut down to zero shows no minus.
    std::string out = negative && !(integer == "0" && fraction.empty()) ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += "." + fraction;
    return out + suffix;
}

std::string objExtend::toTimeHour(double seconds) {
    // Components as a duration's: hours 0..23 and minutes 0..59, both carrying the sign.
    long long total = (long long)std::trunc(seconds);
    // 25 hours wrap to 1, so 90000 s gives 1.0H.
    long long hours = (total / 3600) % 24;
    long long minutes = (total / 60) % 60;
    double value = double(hours) + double(minutes) / 60.0;
    // Pattern ".0#": one or two decimals, rounded half away from zero, no leading "0".
    long long hundredths = std::llround(std::fabs(value) * 100.0);
    long long whole = hundredths / 100, frac = hundredths % 100;
    std::string out = value < 0 && hundredths != 0 ? "-" : "";
    if (whole != 0) out += std::to_string(whole);
    out += '.';
    out += char('0' + frac / 10);
    if (frac % 10 != 0) out += char('0' + frac % 10);
    return out + "H";
}

std::string objExtend::RemoveRichTextTag(std::string_view input, std::string_view tag, bool isStart) {
    std::string text(input);
    if (isStart) text = ReplaceAll(std::move(text), "<" + std::string(tag) + ">", "");
    return ReplaceAll(std::move(text), "</" + std::string(tag) + ">", "");
}

std::string objExtend::RemoveRichTextDynamicTag(std::string_view input, std::string_view tag) {
    std::string text(input);
    const std::string opening = "<" + std::string(tag) + "=";
    for (size_t at = 0; (at = text.find(opening, at)) != std::string::npos;) {
        size_t close = text.find('>', at);
        if (close == std::string::npos) break;  // an unclosed opening is left as it is
        // at stays put, since the text after the erased tag moves up to it.
        text.erase(at, close - at + 1);
    }
    return ReplaceAll(std::move(text), "</" + std::string(tag) + ">", "");
}
