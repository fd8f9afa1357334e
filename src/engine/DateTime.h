#pragma once
// Calendar dates and durations in 100-nanosecond ticks.
//
// A DateTime counts ticks from 0001-01-01 00:00:00 (the earliest representable time, MinValue) in
// the Gregorian calendar and carries its kind: universal, local (the device's time zone) or
// unspecified. Comparisons and differences use the ticks alone, whatever the kinds. Saved counters
// of "ticks of the claim time" are DateTime::Ticks() values, so they stay comparable with
// Now().Ticks() across runs.
//
// Text forms use the invariant culture: English day and month names, "/" and ":" as separators,
// "O" the round-trip form (2024-03-05T14:07:09.1234567Z, with +07:00 for a local time).

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // Fractions are rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000.0); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Components (truncated towards zero, negative for a negative span).
    int Days() const { return int(ticks_ / TicksPerDay); }
    int Hours() const { return int(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return int(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return int(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return int(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return double(ticks_) / double(TicksPerDay); }
    double TotalHours() const { return double(ticks_) / double(TicksPerHour); }
    double TotalMinutes() const { return double(ticks_) / double(TicksPerMinute); }
    double TotalSeconds() const { return double(ticks_) / double(TicksPerSecond); }
    double TotalMilliseconds() const { return double(ticks_) / double(TicksPerMillisecond); }

    // "c" (the default): [-][d.]hh:mm:ss[.fffffff]. Custom: d..dddddddd (whole days), h/hh, m/mm,
    // s/ss, f.. and F.. (fractions of the second), 'quoted' and \escaped literals ("hh\:mm\:ss").
    std::string ToString(std::string_view format = "c") const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;  // MinValue
    // An invalid date (month 13, 30 February, a year outside 1..9999) gives MinValue.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Ticks are clamped to the representable range.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    // The clock of the device, in its time zone / in universal time.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return int(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfWeek() const { return int((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }  // 0 Sunday
    int DayOfYear() const;
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const { return FromTicks(ticks_ + ticks, kind_); }
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }

    // Conversions through the device's time zone; an unspecified time is taken as local by
    // ToUniversalTime and as universal by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The offset of local time from universal time at this moment (zero for a universal time).
    TimeSpan UtcOffset() const;

    // Standard forms: "O"/"o" round trip, "s" sortable, "u" universal sortable, "R"/"r" RFC 1123,
    // "d", "D", "t", "T", "g", "G" (the default: MM/dd/yyyy HH:mm:ss). Anything else is a custom
    // pattern: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh (12-hour), H HH, m mm, s ss, f.. F..,
    // t tt, z zz zzz, K, 'quoted' and \escaped literals.
    std::string ToString(std::string_view format = "G") const;
    // Parse text that matches the pattern exactly (same letters as ToString; "O" for the round-trip
    // form). A parsed offset or "Z" gives a local or universal time; otherwise the time has the
    // given kind. false on any mismatch or an invalid date.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out,
                              DateTimeKind kind = DateTimeKind::Unspecified);

    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }

    // In saved records: {"ticks": n, "kind": k}.
    template <class V>
    void Fields(V& v) {
        v("ticks", ticks_);
        v("kind", kind_);
    }

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Engine
