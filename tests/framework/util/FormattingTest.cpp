/*
 * Pins down the exact texts that the money, abbreviation, time and tag helpers produce, mostly as
 * tables of input and expected output. Two abbreviating styles are covered and they differ:
 * convertMoneyAndAddText cuts decimals, while ToKMBTA rounds them. clearDot is checked alone and
 * then on the output of ToKMBTA, which shows how much of a number survives the round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "framework/util/StringExtension.h"
#include "framework/util/StringUtils.h"
#include "framework/util/objExtend.h"

namespace {

// One row of the two tables that take a 64-bit amount. The failing amount is printed after the
// comparison to identify the row.
struct MoneyCase {
    int64_t money;
    const char* text;
};

// Amounts below 10000 are written out with dots, and that includes all negative rows: -1234567 is
// not shortened although 1234567 is. Above that the remainder is cut to hundredths: 12345 is 12
// thousands and 345, 345 / 10 gives 34, hence 12.34K.
TEST(FormattingTest, MoneyLabelsFollowTheCutDecimalRules) {
    const MoneyCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1234, "1.234"},
        {9999, "9.999"},
        {-1234, "-1.234"},
        {-1234567, "-1.234.567"},
        {10000, "10K"},
        {10009, "10K"},  // a remainder below 10 shows no decimals
        {10010, "10.01K"},
        {12345, "12.34K"},  // hundredths are cut, not rounded
        {12050, "12.05K"},
        {12300, "12.30K"},  // a trailing zero stays
        {999999, "999.99K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {999999999, "999.99M"},
        {1000000000, "1B"},
        {2500000000, "2.50B"},
        {999999999999, "999.99B"},
        {1000000000000, "1000000000000"},  // from 10^12 on: the plain digits, ungrouped
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::convertMoneyAndAddText(c.money), c.text) << c.money;
}

// The sign must not count as a digit, or -100000 would get a dot straight after the minus.
// INT64_MIN is included because its positive counterpart does not fit in int64_t, so simply
// negating it would overflow.
TEST(FormattingTest, DigitGroupingKeepsTheSignOutOfTheGroups) {
    const MoneyCase cases[] = {{0, "0"},
                               {999, "999"},
                               {-999, "-999"},
                               {1000, "1.000"},
                               {-100000, "-100.000"},
                               {1234567, "1.234.567"},
                               {INT64_MIN, "-9.223.372.036.854.775.808"}};
    for (const auto& c : cases) EXPECT_EQ(StringUtils::addDotMoney(c.money), c.text) << c.money;
}

// The decimals allowed grow with the suffix: one for K, two for M, three for T, none for the
// letter pairs. Trailing zeros are dropped, so 1200000000 gives 1.2B. Each letter pair stands for
// another factor of 1000 from 10^15 on, which puts "at", the twentieth, at 10^72. In the grouping
// case 9995 and 14 zeros is 999.5aa, which rounds to 1,000aa.
TEST(FormattingTest, ToKMBTAAbbreviatesWithRoundingAndTwoLetterSuffixes) {
    // The smallest number with a letter pair. The inputs are strings because the table goes up to
    // 10^75, far beyond the built-in integers.
    const std::string e15 = "1" + std::string(15, '0');
    const std::pair<std::string, std::string> cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1K"},
        {"1500", "1.5K"},
        {"1550", "1.6K"},  // half up
        {"999999", "1000K"},
        {"1234567", "1.23M"},
        {"1235000", "1.24M"},
        {"1200000000", "1.2B"},
        {"1234567890123", "1.235T"},
        {"1.5K", "1.5K"},  // already abbreviated text comes back the same
        {"1.234.567", "1.23M"},
        {e15, "1aa"},
        {"1" + std::string(18, '0'), "1ab"},
        {"1" + std::string(21, '0'), "1ac"},
        {"25" + std::string(15, '0'), "25aa"},
        {"1" + std::string(72, '0'), "1at"},
        // Rounding up to a thousand of a suffix shows the pattern's grouping.
        {"9995" + std::string(14, '0'), "1,000aa"},
        // Past the last suffix the number stays counted in at instead of reading past the letters.
        {"1" + std::string(75, '0'), "1,000at"},
        // Leading zeros count as digits when the pattern is chosen.
        {"0001500", "0M"},
        {"01500", "1.5K"},
        {"0999", "1K"},
        {"007", "7"},
        {"-1500", "-1.5K"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(objExtend::ToKMBTA(in), out) << in;
}

TEST(FormattingTest, ToKMBTAOfNoNumberReportsAndReturnsTheText) {
    Engine::Log::BeginCapture();
    EXPECT_EQ(objExtend::ToKMBTA("12x"), "12x");
    EXPECT_NE(Engine::Log::EndCapture().find("\"12x\" is not a whole number"), std::string::npos);
}

// A dot is a decimal point when a suffix follows and a group separator otherwise: 1.5K becomes
// 1500, but 1.234.567 just loses its dots. For 1.5aa the value is 1.5 times 10^15, that is 15 and
// 14 zeros.
TEST(FormattingTest, ClearDotUndoesTheAbbreviations) {
    const std::pair<const char*, std::string> cases[] = {
        {"1.5K", "1500"},
        {"12.34K", "12340"},
        {"5K", "5000"},
        {"2.5M", "2500000"},
        {"1.23B", "1230000000"},
        {"1.5aa", "15" + std::string(14, '0')},
        {"2ab", "2" + std::string(18, '0')},
        {"1 234", "1234"},
        {"1.234.567", "1234567"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(objExtend::clearDot(in), out) << in;
}

// What rounding took away does not come back: 987654321 is shown as 987.65M and returns as
// 987650000.
TEST(FormattingTest, ClearDotOfToKMBTAGivesTheNumberRoundedToTheShownDecimals) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1230000"},
        {"1550", "1600"},
        {"999999", "1000000"},
        {"987654321", "987650000"},
        {"1234567890123", "1235000000000"},
        {"777", "777"},
    };
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(objExtend::clearDot(objExtend::ToKMBTA(x)), rounded) << x;
}

TEST(FormattingTest, HourTextsDropTheDays) {
    EXPECT_EQ(objExtend::toTimeHour(5400), "1.5H");
    // 90000 seconds are 25 hours; the full day is dropped and one hour remains.
    EXPECT_EQ(objExtend::toTimeHour(90000), "1.0H");
    EXPECT_EQ(objExtend::toTimeHour(3600 * 2 + 20 * 60), "2.33H");
    EXPECT_EQ(objExtend::toTimeHour(1800), ".5H");  // the pattern shows no leading zero
}

TEST(FormattingTest, TextHelpers) {
    // Spaces around the number and a single sign are accepted. Text that is empty, has other
    // characters or exceeds the int range gives 0, which a caller cannot tell from a real 0.
    EXPECT_EQ(StringUtils::toInt("42"), 42);
    EXPECT_EQ(StringUtils::toInt(" -7 "), -7);
    EXPECT_EQ(StringUtils::toInt("4x"), 0);
    EXPECT_EQ(StringUtils::toInt("+-5"), 0);
    EXPECT_EQ(StringUtils::toInt("-+5"), 0);
    EXPECT_EQ(StringUtils::toInt("+5"), 5);
    EXPECT_EQ(StringUtils::toInt("99999999999"), 0);
    EXPECT_EQ(StringUtils::toInt(""), 0);
    // Spaces go wherever they stand, but the tab stays.
    EXPECT_EQ(StringUtils::clearWhiteSpace(" a b\tc "), "ab\tc");
    EXPECT_EQ(StringUtils::ReplaceTag("Deal {0} and {0}", "{0}", "12"), "Deal 12 and 12");
    // An empty tag would match at every position, so the text has to come back unchanged.
    EXPECT_EQ(StringUtils::ReplaceTag("abc", "", "x"), "abc");

    EXPECT_EQ(objExtend::RemoveRichTextTag("<b>x</b> <b>y</b>", "b"), "x y");
    // With false only the closing tag is removed and the opening one stays.
    EXPECT_EQ(objExtend::RemoveRichTextTag("<b>x</b>", "b", false), "<b>x");
    EXPECT_EQ(objExtend::RemoveRichTextDynamicTag("<color=#f00>a</color><color=red>b</color>", "color"),
              "ab");
    // The last tag has no closing bracket, so it is left in the text.
    EXPECT_EQ(objExtend::RemoveRichTextDynamicTag("<color=#f00>a</color> <color=x", "color"), "a <color=x");

    // Only the text between the markers changes; the markers stay, and so does the same word
    // further on.
    EXPECT_EQ(StringExtension::ReplaceStringBetween("[old] and old", "[", "]", "new"), "[new] and new");
    Engine::Log::BeginCapture();
    EXPECT_EQ(StringExtension::ReplaceStringBetween("no markers", "[", "]", "new"), "no markers");
    // Both markers are present, but the end comes before the start, which counts as not found.
    EXPECT_EQ(StringExtension::ReplaceStringBetween("][", "[", "]", "new"), "][");
    EXPECT_NE(Engine::Log::EndCapture().find("ReplaceStringBetween"), std::string::npos);
}

// Fields hands each member and its name to a visitor. A new member must be listed there too, or
// code that works through Fields will not see it.
struct Record {
    int level = 0;
    std::string name;
    std::vector<float> values;
    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("name", name);
        v("values", values);
    }
};

TEST(FormattingTest, CopyAllToCopiesEveryListedField) {
    Record source{3, "sword", {1, 2}}, target;
    objExtend::CopyAllTo(source, target);
    EXPECT_EQ(target.level, 3);
    EXPECT_EQ(target.name, "sword");
    EXPECT_EQ(target.values, (std::vector<float>{1, 2}));
}

}  // namespace
