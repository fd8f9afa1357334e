/*
 * Stores an instant as a count of 100-nanosecond ticks since 0001-01-01 and turns it into calendar
 * fields, text and other time zones, and back. The civil-date helpers convert between day numbers
 * and year, month and day, while the offset helpers ask the C library for the device's zone rules.
 * ToString and TryParseExact walk a format string run by run and share the standard patterns, the
 * name tables and the quoting rules, so a change to a format letter usually concerns both.
 * TimeSpan formatting uses the same run and padding helpers with its own smaller set of letters.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine {

namespace {

// Moves day counts between the 1970 origin of the civil-date helpers and the 0001-01-01 origin of
// ticks_.
constexpr int64_t DaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
constexpr int64_t EpochTicks = DaysTo1970 * TimeSpan::TicksPerDay;

// Both tables are used by position: a month's entry is its number minus one, and parsing turns the
// index found back into a month.
constexpr const char* DayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The y - 399 makes the division round down for negative
    // years, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year: the 153/5 formula yields the uneven month lengths without a
    // table. For 1970-01-01 the month index is 10, so doy is 1532 / 5 + 1 - 1 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01, era is 4 and doe
    // is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    // Retraces DaysFromCivil backwards, so the constants of the two must stay in step. Day 0 gives
    // era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1 January 1970.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out of doe before dividing by 365; without these corrections the last
    // days of some years would land in the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that follows their March-based year.
    year = int(y + (month <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero, so a negative inexact quotient needs one less: -1 / 10
    // becomes -1 rather than 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The device's offset from universal time at a universal instant, in seconds.
int64_t LocalOffsetAtUtc(int64_t utcTicks) {
    // Rounding down matters before 1970: one tick before the epoch belongs to second -1, not to
    // second 0.
    std::time_t t = std::time_t(FloorDiv(utcTicks - EpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    // When the C library cannot convert the time, the offset is 0 and local time equals universal
    // time.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

int64_t LocalToUtcTicks(int64_t localTicks) {
    // The offset depends on the universal instant, which is not known yet, so a first guess reads
    // the local ticks as universal and the second lookup corrects it. Suppose the offset goes from
    // +1 to +2 hours at 01:00 universal: local 01:30 first finds +2 and guesses 23:30 the day
    // before, where the offset is +1, giving 00:30.
    int64_t guess = localTicks - LocalOffsetAtUtc(localTicks) * TimeSpan::TicksPerSecond;
    return localTicks - LocalOffsetAtUtc(guess) * TimeSpan::TicksPerSecond;
}

void AppendPadded(std::string& out, int64_t value, int width) {
    // The width counts digits only and the sign goes in front of the zeros, so -5 at width 2
    // becomes "-05". Longer numbers are never cut.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (int(digits.size()) < width) out.append(size_t(width) - digits.size(), '0');
    out += digits;
}

int RunLength(std::string_view f, size_t i) {
    // The index must lie inside f. The result is then at least 1, which keeps the format loops
    // moving forward.
    size_t j = i;
    while (j < f.size() && f[j] == f[i]) ++j;
    return int(j - i);
}

// Appends a quoted literal starting at f[i] (the quote) and returns the index after it.
size_t QuotedLiteral(std::string_view f, size_t i, std::string& out) {
    char q = f[i++];
    while (i < f.size() && f[i] != q) {
        // A backslash takes the next character as it is, so a literal can contain its own quote.
        if (f[i] == '\\' && i + 1 < f.size()) ++i;
        out += f[i++];
    }
    // A literal with no closing quote runs to the end of the format, and the returned index is
    // then f.size().
    return i < f.size() ? i + 1 : i;
}

void AppendFraction(std::string& out, int64_t ticksInSecond, int n, bool trim) {
    std::string digits;
    // One second has seven digits of ticks, so leading zeros must be written before cutting to n.
    // The cut truncates: 1290000 ticks with n = 2 gives "12", not "13".
    AppendPadded(digits, ticksInSecond, 7);
    digits.resize(size_t(std::min(n, 7)));
    if (trim) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // When trimming leaves no digits, the decimal point already written goes too, so "ss.FF"
        // shows a whole second without a trailing point.
        if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
    }
    out += digits;
}

void AppendOffset(std::string& out, int64_t offsetSeconds, int form) {
    out += offsetSeconds < 0 ? '-' : '+';
    // The sign is written separately, so hours and minutes come from the absolute value: -19800
    // seconds gives "-05:30" in form 3, "-05" in form 2 and "-5" in form 1.
    int64_t a = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    int64_t h = a / 3600, m = a / 60 % 60;
    if (form == 1)
        AppendPadded(out, h, 1);
    else
        AppendPadded(out, h, 2);
    if (form >= 3) {
        out += ':';
        AppendPadded(out, m, 2);
    }
}

// Expands a one-letter format into a custom pattern; an empty result means the format is already
// custom. The views refer to string literals, so they stay valid after the return. Letters such as
// T, Z and GMT are quoted in the patterns so that they are not read as fields.
std::string_view StandardDatePattern(std::string_view f) {
    if (f.size() != 1) return {};
    switch (f[0]) {
        case 'O':
        case 'o':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'R':
        case 'r':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        default:
            return {};
    }
}

}  // namespace

// ---------------- TimeSpan ----------------

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Rounds to the nearest tick. Converting a double outside the range of int64_t is undefined,
    // so NaN becomes a default TimeSpan and huge values are limited first.
    double t = std::round(seconds * double(TicksPerSecond));
    if (!(t == t)) return TimeSpan();
    if (t > 9.2e18) return TimeSpan(INT64_MAX);
    // INT64_MIN itself is avoided because its negation does not fit in int64_t, and ToString
    // negates negative ticks.
    if (t < -9.2e18) return TimeSpan(INT64_MIN + 1);
    return TimeSpan(int64_t(t));
}

std::string TimeSpan::ToString(std::string_view format) const {
    std::string out;
    int64_t a = ticks_ < 0 ? -ticks_ : ticks_;
    int64_t days = a / TicksPerDay, hours = a / TicksPerHour % 24, minutes = a / TicksPerMinute % 60,
            seconds = a / TicksPerSecond % 60, fraction = a % TicksPerSecond;
    // The default form shows days and fraction only when they are not zero: 93784.5 seconds gives
    // "1.02:03:04.5000000". A custom pattern is built from the magnitude and writes no sign of its
    // own.
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (ticks_ < 0) out += '-';
        if (days) {
            out += std::to_string(days);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction) {
            out += '.';
            AppendPadded(out, fraction, 7);
        }
        return out;
    }
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        int n = RunLength(format, i);
        switch (c) {
            case 'd':
                // Days have no upper limit, so their padding follows the run length, while hours,
                // minutes and seconds pad to two digits at most.
                AppendPadded(out, days, n);
                i += size_t(n);
                break;
            case 'h':
                AppendPadded(out, hours, std::min(n, 2));
                i += size_t(n);
                break;
            case 'm':
                AppendPadded(out, minutes, std::min(n, 2));
                i += size_t(n);
                break;
            case 's':
                AppendPadded(out, seconds, std::min(n, 2));
                i += size_t(n);
                break;
            case 'f':
                AppendFraction(out, fraction, n, false);
                i += size_t(n);
                break;
            case 'F':
                AppendFraction(out, fraction, n, true);
                i += size_t(n);
                break;
            case '\'':
            case '"':
                i = QuotedLiteral(format, i, out);
                break;
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                // Skips the backslash and the character it escapes; a backslash at the very end
                // adds nothing and ends the loop.
                i += 2;
                break;
            default:
                out += c;
                ++i;
                break;
        }
    }
    return out;
}

// ---------------- DateTime ----------------

bool DateTime::IsValidDate(int year, int month, int day) {
    // The month is tested before DaysInMonth is called, and the years 1 to 9999 bound the ticks a
    // constructed date can have.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap years only when divisible by 400: 2000 has 29 February, 1900 does
    // not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // An out-of-range part returns before ticks_ is assigned and reports nothing, so callers that
    // must tell bad input apart have to check first, as TryParseExact does.
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        return;
    ticks_ = (DaysFromCivil(year, unsigned(month), unsigned(day)) + DaysTo1970) * TimeSpan::TicksPerDay +
             hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    // Clamping keeps results in range when a zone offset is applied close to the first or last
    // representable date.
    return DateTime(std::clamp<int64_t>(ticks, 0, MaxTicks), kind, 0);
}

DateTime DateTime::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // Dividing nanoseconds by 100 gives ticks; adding EpochTicks then moves the origin from 1970
    // to 0001-01-01.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return FromTicks(EpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - DaysTo1970, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - DaysTo1970, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - DaysTo1970, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int64_t days = ticks_ / TimeSpan::TicksPerDay - DaysTo1970;
    // Counts from 1, so 1 January is day 1 and 1 February is 32.
    return int(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is taken as local time here, while ToLocalTime takes any kind other
    // than Local as universal.
    if (kind_ == DateTimeKind::Utc) return *this;
    return FromTicks(LocalToUtcTicks(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return FromTicks(ticks_ + LocalOffsetAtUtc(ticks_) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
    if (kind_ == DateTimeKind::Utc) return TimeSpan();
    // Local ticks minus universal ticks, so the offset is positive where local clocks are ahead.
    return TimeSpan(ticks_ - LocalToUtcTicks(ticks_));
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    // The recursive call passes the expanded pattern, which is longer than one letter, so it is
    // not expanded again. The converted value is Utc, so it is not shifted twice.
    if (auto standard = StandardDatePattern(format); !standard.empty()) {
        // The "R" and "u" forms always show universal time.
        if (format == "R" || format == "r" || format == "u") return ToUniversalTime().ToString(standard);
        format = standard;
    }
    int y, mo, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - DaysTo1970, y, mo, d);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        int n = RunLength(format, i);
        switch (c) {
            case 'd':
                if (n <= 2)
                    AppendPadded(out, d, n);
                else
                    out += n == 3 ? std::string(DayNames[DayOfWeek()], 3) : DayNames[DayOfWeek()];
                break;
            case 'M':
                if (n <= 2)
                    AppendPadded(out, mo, n);
                else
                    out += n == 3 ? std::string(MonthNames[mo - 1], 3) : MonthNames[mo - 1];
                break;
            case 'y':
                // One or two letters show the year within its century, so 2005 is "5" with y and
                // "05" with yy; longer runs pad the full year.
                if (n <= 2)
                    AppendPadded(out, y % 100, n);
                else
                    AppendPadded(out, y, n);
                break;
            case 'h':
                // Maps 0 to 12 and 13 to 1, so midnight and noon both show as 12.
                AppendPadded(out, (Hour() + 11) % 12 + 1, std::min(n, 2));
                break;
            case 'H':
                AppendPadded(out, Hour(), std::min(n, 2));
                break;
            case 'm':
                AppendPadded(out, Minute(), std::min(n, 2));
                break;
            case 's':
                AppendPadded(out, Second(), std::min(n, 2));
                break;
            case 'f':
                AppendFraction(out, ticks_ % TimeSpan::TicksPerSecond, n, false);
                break;
            case 'F':
                AppendFraction(out, ticks_ % TimeSpan::TicksPerSecond, n, true);
                break;
            case 't':
                out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM");
                break;
            case 'z':
                AppendOffset(out, UtcOffset().Ticks() / TimeSpan::TicksPerSecond, std::min(n, 3));
                break;
            case 'K':
                // A value that is neither Utc nor Local writes nothing for K.
                if (kind_ == DateTimeKind::Utc)
                    out += 'Z';
                else if (kind_ == DateTimeKind::Local)
                    AppendOffset(out, UtcOffset().Ticks() / TimeSpan::TicksPerSecond, 3);
                // K is handled one letter at a time, like plain characters below, so the rest of a
                // run is not skipped.
                n = 1;
                break;
            case '\'':
            case '"':
                i = QuotedLiteral(format, i, out);
                // i already points past the literal, so the shared advance by n at the end of the
                // loop must not run.
                continue;
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                out += c;
                n = 1;
                break;
        }
        i += size_t(n);
    }
    return out;
}

namespace {

// The reading position in the text being parsed. Readers move pos only over characters they have
// matched, so it never passes the end of text, which substr requires. A failed read may leave pos
// moved, since the whole parse is then given up.
struct Cursor {
    std::string_view text;
    size_t pos = 0;
    bool Digits(int minCount, int maxCount, int& value) {
        int count = 0;
        value = 0;
        // Reads greedily up to maxCount, so adjoining fields need fixed widths: "yyyyMMdd" splits
        // "20240131" correctly because each field stops at its limit.
        while (count < maxCount && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++count;
        }
        return count >= minCount;
    }
    bool Literal(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // One of the names (or their three-letter forms when shortForm), giving its index.
    bool Name(const char* const* names, int count, bool shortForm, int& index) {
        for (int k = 0; k < count; ++k) {
            std::string_view name = names[k];
            if (shortForm) name = name.substr(0, 3);
            // The comparison is case-sensitive and must match the whole name, or its first three
            // letters in the short form.
            if (text.substr(pos, name.size()) == name) {
                pos += name.size();
                index = k;
                return true;
            }
        }
        return false;
    }
    bool Offset(int form, int64_t& seconds) {
        if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
        bool negative = text[pos++] == '-';
        int h = 0, m = 0;
        // Form 1 accepts one or two hour digits, form 2 needs two, and form 3 also needs a colon
        // and two minute digits: "-05:30" gives -19800.
        if (!Digits(form == 1 ? 1 : 2, 2, h)) return false;
        if (form >= 3 && !(Literal(':') && Digits(2, 2, m))) return false;
        seconds = (h * 3600 + m * 60) * (negative ? -1 : 1);
        return true;
    }
};

}  // namespace

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out,
                             DateTimeKind kind) {
    if (auto standard = StandardDatePattern(format); !standard.empty()) format = standard;
    Cursor c{text};
    // Fields the format does not mention keep these defaults, so a format with only a time yields
    // a date of 0001-01-01. The -1 in hour12 and pm means not given.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, hour12 = -1, pm = -1;
    int64_t fraction = 0, offsetSeconds = 0;
    bool hasOffset = false, utc = false;
    for (size_t i = 0; i < format.size();) {
        char f = format[i];
        int n = RunLength(format, i);
        bool ok = true;
        int v = 0;
        switch (f) {
            case 'd':
                if (n <= 2)
                    ok = c.Digits(n, 2, d);
                else
                    ok = c.Name(DayNames, 7, n == 3, v);
                break;
            case 'M':
                if (n <= 2)
                    ok = c.Digits(n, 2, mo);
                else if ((ok = c.Name(MonthNames, 12, n == 3, v)))
                    mo = v + 1;
                break;
            case 'y':
                if (n <= 2) {
                    ok = c.Digits(n, 2, v);
                    // Two-digit years from 00 to 49 fall in the 2000s and the others in the 1900s:
                    // 49 is 2049, 50 is 1950.
                    y = v < 50 ? 2000 + v : 1900 + v;
                } else {
                    ok = c.Digits(n, std::max(n, 4), y);
                }
                break;
            case 'h':
                ok = c.Digits(std::min(n, 2), 2, hour12);
                break;
            case 'H':
                ok = c.Digits(std::min(n, 2), 2, h);
                break;
            case 'm':
                ok = c.Digits(std::min(n, 2), 2, mi);
                break;
            case 's':
                ok = c.Digits(std::min(n, 2), 2, s);
                break;
            case 'f':
            case 'F': {
                int count = 0;
                int64_t value = 0;
                while (count < n && c.pos < text.size() && text[c.pos] >= '0' && text[c.pos] <= '9') {
                    value = value * 10 + (text[c.pos++] - '0');
                    ++count;
                }
                // f demands exactly n digits, while F accepts fewer, even none.
                ok = f == 'F' || count == n;
                // Scales the digits read to ticks: "25" becomes 2500000, a quarter of a second.
                for (int k = count; k < 7; ++k) value *= 10;
                fraction = count > 7 ? 0 : value;
                break;
            }
            case 't': {
                std::string_view rest = text.substr(c.pos);
                if (rest.substr(0, 1) == "A" || rest.substr(0, 1) == "P") {
                    pm = rest[0] == 'P';
                    c.pos += 1;
                    if (n >= 2) ok = c.Literal('M');
                } else {
                    ok = false;
                }
                break;
            }
            case 'z':
                ok = hasOffset = c.Offset(std::min(n, 3), offsetSeconds);
                break;
            case 'K':
                n = 1;
                // K is optional in the text: with neither Z nor a sign, ok stays true and the
                // caller's kind applies.
                if (c.Literal('Z'))
                    utc = true;
                else if (c.pos < text.size() && (text[c.pos] == '+' || text[c.pos] == '-'))
                    ok = hasOffset = c.Offset(3, offsetSeconds);
                break;
            case '\'':
            case '"': {
                std::string literal;
                size_t next = QuotedLiteral(format, i, literal);
                // Quoted text is only compared, so a quoted 'Z' or 'GMT' does not set utc and the
                // result keeps the caller's kind.
                ok = text.substr(c.pos, literal.size()) == literal;
                c.pos += literal.size();
                if (!ok) return false;
                i = next;
                continue;
            }
            case '\\':
                if (i + 1 >= format.size() || !c.Literal(format[i + 1])) return false;
                i += 2;
                continue;
            default:
                n = 1;
                ok = c.Literal(f);
                break;
        }
        if (!ok) return false;
        i += size_t(n);
    }
    // Text left over after the format is used up makes the parse fail.
    if (c.pos != text.size()) return false;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return false;
        // The remainder turns 12 into 0 before the afternoon's 12 hours are added: 12 AM is 0, 12
        // PM is 12 and 3 PM is 15.
        h = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && h < 12) {
        h += 12;
    }
    // Rejects dates such as 30 February, which the digit counts let through. Only upper limits are
    // tested for the time because Digits cannot produce a negative number.
    if (!IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return false;
    DateTime parsed(y, mo, d, h, mi, s, 0, kind);
    // The constructor goes no finer than milliseconds, so the fraction is added directly as ticks.
    parsed.ticks_ += fraction;
    if (hasOffset) {
        // An offset in the text overrides kind: 12:00 at +02:00 is 10:00 universal, which is then
        // returned as the device's local time.
        int64_t utcTicks = parsed.ticks_ - offsetSeconds * TimeSpan::TicksPerSecond;
        out = FromTicks(utcTicks, DateTimeKind::Utc).ToLocalTime();
    } else if (utc) {
        // A Z matched by K also overrides kind. out is assigned only in these three branches, so a
        // failed parse leaves it unchanged.
        out = FromTicks(parsed.ticks_, DateTimeKind::Utc);
    } else {
        out = parsed;
    }
    return true;
}

}  // namespace Engine
