/*
 * Checks the engine's text formatting and its date and time type against exact expected results.
 * Numbers, enums, dates and durations go through a table of formatted and wanted texts, while
 * malformed formats are also checked through the captured log. The date tests cover calendar
 * limits, strict parsing and the round trip through text, the last under a time zone set for that
 * test alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

using namespace Engine;

namespace {
enum class Rank { Common, Rare, Legendary };
// Has no registered names, so its value is printed as a number: A gives "4", while Rank::Rare
// gives "Rare".
enum class Unnamed { A = 4 };
}  // namespace
// Used at global scope, so the unnamed namespace is closed before it and opened again after. The
// names follow the order of the enumerators.
ENGINE_ENUM_NAMES(Rank, "Common", "Rare", "Legendary");

namespace {

using TF = TextFormat;

struct Row {
    std::string got;
    std::string want;
};

// The formats the game's texts use, and the edges that matter for each.
TEST(TextFormatTest, FormatTable) {
    // A tick is 100 nanoseconds, so the added 1234567 ticks are 0.1234567 seconds and fill the
    // seven decimals that "O" prints.
    const DateTime utc = DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc).AddTicks(1234567);
    // One-digit day, month and hour show that "d/M/yy h" adds no leading zeros, and an hour before
    // noon gives "AM".
    const DateTime local = DateTime(2024, 3, 5, 4, 7, 9, 0, DateTimeKind::Local);
    // Commas at the end of the integer part each divide by 1000: "0,.#K" turns 1500 into 1.5K, and
    // 999999 into 999.999, which rounds at one decimal to 1000K, with no step up to M. Rounding
    // uses the decimal text, because 2.675 is stored slightly below that value and would otherwise
    // give 2.67. A result that rounds to zero loses its minus sign, as with -0.001. Semicolons
    // separate the positive, negative and zero forms, so "0;(0)" shows -5 as "(5)". Widths such as
    // "00" and "D2" are minimums: 120 stays "120".
    const Row rows[] = {
        // Placeholders, escapes, alignment.
        {TF::Format("Day {0}", 3), "Day 3"},
        {TF::Format("{0}/{1}", 2, 10), "2/10"},
        {TF::Format("{1} {0} {1}", "a", "b"), "b a b"},
        {TF::Format("{{0}} {0}", 1), "{0} 1"},
        {TF::Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]"},
        {TF::Format("no placeholders"), "no placeholders"},
        // "{0:00}" and "D2": at least two digits.
        {TF::Format("{0:00}", 3), "03"},
        {TF::Format("{0:00}", 12), "12"},
        {TF::Format("{0:00}", 120), "120"},
        {TF::Format("{0:00}", 0), "00"},
        {TF::Format("{0:00}", -3), "-03"},
        {TF::Format("Time left: {0:D2}:{1:D2}:{2:D2}", 26, 5, 0), "Time left: 26:05:00"},
        {TF::Format("{0:D2}", -5), "-05"},
        {TF::Format("{0:D}", int64_t(INT64_MIN)), "-9223372036854775808"},
        // Default forms: shortest text that reads back, True/False, enum names.
        {TF::Format("{0}", 1.5), "1.5"},
        {TF::Format("{0}", 0.1f), "0.1"},
        {TF::Format("{0}", 100.0), "100"},
        {TF::Format("{0}", 1e20), "1E+20"},
        {TF::Format("{0}", 0.0001), "0.0001"},
        {TF::Format("{0}", 0.00001), "1E-05"},
        {TF::Format("{0}", -0.0), "0"},
        {TF::Format("{0}", uint64_t(UINT64_MAX)), "18446744073709551615"},
        {TF::Format("bought no ads: {0}", true), "bought no ads: True"},
        {TF::Format("{0}", Rank::Rare), "Rare"},
        {TF::Format("{0}", Unnamed::A), "4"},
        {TF::Format("{0}", 'x'), "x"},
        // Custom numeric patterns, rounded half away from zero on the decimal text.
        {TF::ToString(1.5, "0.##"), "1.5"},
        {TF::ToString(2.675, "0.##"), "2.68"},
        {TF::ToString(1.005, "0.##"), "1.01"},
        {TF::ToString(1.0, "0.##"), "1"},
        {TF::ToString(0.001, "0.##"), "0"},
        {TF::ToString(-0.001, "0.##"), "0"},
        {TF::ToString(-1.235, "0.##"), "-1.24"},
        {TF::ToString(12.3f, "0.##"), "12.3"},
        {TF::ToString(1234567, "#,##0"), "1,234,567"},
        {TF::ToString(-1234, "#,##0"), "-1,234"},
        {TF::ToString(0, "#,##0"), "0"},
        {TF::ToString(999, "#,##0"), "999"},
        {TF::ToString(1234.5, "#,##0.00"), "1,234.50"},
        {TF::ToString(1500, "0,.#K"), "1.5K"},
        {TF::ToString(1000, "0,.#K"), "1K"},
        {TF::ToString(999999, "0,.#K"), "1000K"},
        {TF::ToString(1234567, "0,,.##M"), "1.23M"},
        {TF::ToString(int64_t(2'500'000'000), "0,,,.##B"), "2.5B"},
        {TF::ToString(int64_t(1'000'000'000'000'000), "#,##0,,,,,aa"), "1aa"},
        {TF::ToString(1.5, ".0#H"), "1.5H"},
        {TF::ToString(1.0, ".0#H"), "1.0H"},
        {TF::ToString(0.25, ".0#H"), ".25H"},
        {TF::ToString(0.5, "0%"), "50%"},
        {TF::ToString(5, "'x'0"), "x5"},
        {TF::ToString(-5, "0;(0)"), "(5)"},
        {TF::ToString(0, "0;(0);zero"), "zero"},
        // Standard numeric formats.
        {TF::ToString(1234567, "N0"), "1,234,567"},
        {TF::ToString(1234.567, "N2"), "1,234.57"},
        {TF::ToString(-1234.5, "N0"), "-1,235"},
        {TF::ToString(3.14159, "F1"), "3.1"},
        {TF::ToString(3.14159, "F2"), "3.14"},
        {TF::ToString(0.45, "F1"), "0.5"},
        {TF::ToString(2, "F2"), "2.00"},
        {TF::ToString(2.5, "F0"), "3"},
        {TF::ToString(123.456, "G4"), "123.5"},
        // Dates: round trip "O" (universal), custom patterns, RFC form; durations.
        {TF::Format("Success: {0} at {1:O}", "com.quorvale.noads", utc),
         "Success: com.quorvale.noads at 2024-03-05T14:07:09.1234567Z"},
        {utc.ToString("dd/MM/yyyy HH:mm:ss"), "05/03/2024 14:07:09"},
        {utc.ToString("dd/MM/yyyy"), "05/03/2024"},
        {utc.ToString("R"), "Tue, 05 Mar 2024 14:07:09 GMT"},
        {local.ToString("d/M/yy h:mm tt"), "5/3/24 4:07 AM"},
        {local.ToString("dddd d MMMM"), "Tuesday 5 March"},
        {TF::Format("{0}", utc), "03/05/2024 14:07:09"},
        {TF::Format("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 3)), "01:02:03"},
        {TF::Format("{0}", TimeSpan(26, 0, 5)), "1.02:00:05"},
        {TimeSpan::FromSeconds(-90.5).ToString(), "-00:01:30.5000000"},
    };
    // EXPECT rather than ASSERT, so one run reports each row that differs.
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST(TextFormatTest, MalformedFormatsKeepThePlaceholderAndAreLogged) {
    // Formatting these rows logs errors, which the capture keeps out of the test output.
    Log::BeginCapture();
    // A placeholder that can't be filled is left as written and formatting goes on: in the last
    // row the stray brace stays and {0} still becomes 1.
    const Row rows[] = {
        {TF::Format("x{5}", 1), "x{5}"},
        {TF::Format("x{0", 1), "x{0"},
        {TF::Format("x{a}", 1), "x{a}"},
        {TF::Format("x} {0}", 1), "x} 1"},
    };
    Log::EndCapture();
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
    Log::BeginCapture();
    // One argument means only index 0 exists, so {1} is out of range. The log must quote the whole
    // format, so that the faulty text can be found.
    TF::Format("Level{1}", 1);
    std::string logged = Log::EndCapture();
    EXPECT_NE(logged.find("Level{1}"), std::string::npos) << logged;
}

TEST(DateTimeTest, CalendarAndTicks) {
    // Ticks count from the start of year 1: 719162 days of 864,000,000,000 ticks each up to 1970.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().Ticks(), 0);
    // Days of the week are numbered from Sunday as 0.
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 2, 29).Ticks(), 0);  // invalid: MinValue
    DateTime t(2024, 3, 5, 23, 30, 0);
    // 23:30 plus an hour carries into the next day, giving 00:30 on the 6th.
    DateTime next = t.AddHours(1);
    EXPECT_EQ(next.Day(), 6);
    EXPECT_EQ(next.Hour(), 0);
    EXPECT_EQ(next.Minute(), 30);
    EXPECT_EQ((next - t).TotalSeconds(), 3600.0);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    // Adding past the end stops at the largest value instead of overflowing.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeTest, ParseExactAcceptsOnlyWhatMatches) {
    DateTime out;
    ASSERT_TRUE(DateTime::TryParseExact("05/03/2024 14:07:09", "dd/MM/yyyy HH:mm:ss", out));
    EXPECT_EQ(out.Ticks(), DateTime(2024, 3, 5, 14, 7, 9).Ticks());
    // In turn: empty text, one digit where two are required, a day February lacks, hour 24, a
    // trailing space, and text that is no date.
    for (const char* bad : {"", "5/3/2024 14:07:09", "31/02/2024 10:00:00", "05/03/2024 24:00:00",
                            "05/03/2024 14:07:09 ", "garbage"})
        EXPECT_FALSE(DateTime::TryParseExact(bad, "dd/MM/yyyy HH:mm:ss", out)) << bad;
    // The quoted GMT is plain text to match and sets no zone; the kind comes from the last
    // argument.
    ASSERT_TRUE(DateTime::TryParseExact("Tue, 05 Mar 2024 14:07:09 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'",
                                        out, DateTimeKind::Utc));
    EXPECT_EQ(out.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(out.Hour(), 14);
}

// The round-trip form of a local time carries the device's offset; read back it is the same
// moment, whatever the zone.
TEST(DateTimeTest, RoundTripFormCarriesTheOffset) {
    const char* saved = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set.
    std::string previous = saved ? saved : "";
    // POSIX zone strings count the offset westwards, so -7 means seven hours ahead of UTC.
    setenv("TZ", "ICT-7", 1);  // +07:00, no daylight saving
    // Makes the C library read the changed variable.
    tzset();

    DateTime utc = DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    // 14:07 UTC plus seven hours.
    EXPECT_EQ(local.Hour(), 21);
    EXPECT_EQ(local.ToString("O"), "2024-03-05T21:07:09.0000000+07:00");
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseExact(local.ToString("O"), "O", back));
    EXPECT_EQ(back.Ticks(), local.Ticks());
    // A text with an offset is read back as local time, one ending in Z as UTC.
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    ASSERT_TRUE(DateTime::TryParseExact("2024-03-05T14:07:09.0000000Z", "O", back));
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    // Subtraction compares the clock readings without converting kinds, so the difference is the
    // zone offset. The tolerance, 36 seconds, covers the time between the two readings.
    EXPECT_NEAR((DateTime::Now() - DateTime::UtcNow()).TotalHours(), 7.0, 0.01);

    // The environment belongs to the whole process. A variable that was not set before is removed,
    // since an empty one is not the same as none.
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
