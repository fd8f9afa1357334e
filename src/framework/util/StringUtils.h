#pragma once
// Text helpers of the screens: parsing, the compact money labels (K, M, B) of coin, gem and price
// texts, digit grouping with dots, blank removal and tag replacement in localised descriptions.

#include <cstdint>
#include <string>
#include <string_view>

class StringUtils {
public:
    // The text as a 32-bit integer (blanks around it and a sign allowed); 0 when it is not one.
    static int toInt(std::string_view text);

    // Below 10000 the grouped digits ("9.999"); then K, M and B with two cut (not rounded) decimals,
    // shown only from .01 on ("12.34K", "10K", "2.50B"); from 10^12 on the plain digits.
    static std::string convertMoneyAndAddText(int64_t money);

    // Digits grouped in threes from the right with "." between groups ("-1.234").
    static std::string addDotMoney(int64_t money);

    // Every " " removed; tabs and line breaks stay.
    static std::string clearWhiteSpace(std::string_view text);

    // Every occurrence of tag replaced by value. An empty tag changes nothing.
    static std::string ReplaceTag(std::string_view text, std::string_view tag, std::string_view value);
};
