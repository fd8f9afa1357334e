#pragma once
// Composite formatting of texts: "Day {0}", "{0:00}", "Time left: {0:D2}:{1:D2}:{2:D2}",
// "Success: {0} at {1:O}", "{0,5}" (right-aligned in 5), "{{" and "}}" for braces.
//
// Always the invariant culture: "." is the decimal point and "," the thousands separator.
// Numbers:
//   (none), G[n]   the shortest text that reads back as the same value (n: significant digits)
//   D[n]           integers with at least n digits ("D2": 3 -> 03)
//   F[n], N[n]     fixed n decimals (default 2); N groups thousands ("N0": 1234567 -> 1,234,567)
//   custom         "00", "0.##", "#,##0", ".0#", "0,.#K" (a comma just before the point divides by
//                  1000), "%" (times 100), 'quoted' or \escaped literals, "pos;neg;zero" sections
// Rounding is half away from zero on the number's shortest decimal text (2.675 with "0.##" gives
// 2.68), never on its binary expansion. Dates and durations take their own formats (DateTime.h);
// booleans show as True/False, enums by their declared names when they have them.
//
// A malformed format (an unclosed brace, an index beyond the arguments) is logged and the
// placeholder is left in the text as written.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/DateTime.h"
#include "engine/Serialization.h"

namespace Engine {

class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, Char, Text, Date, Span };

    FormatArg(bool v) : kind_(Kind::Bool), int_(v) {}
    FormatArg(char v) : kind_(Kind::Char), int_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            int_ = v;
        } else {
            kind_ = Kind::UInt;
            uint_ = v;
        }
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) {
        if constexpr (EnumNames<E>::defined) {
            const char* name = EnumName(v);
            if (*name) {
                kind_ = Kind::Text;
                text_ = name;
                return;
            }
        }
        kind_ = Kind::Int;
        int_ = static_cast<int64_t>(v);
    }
    FormatArg(float v) : kind_(Kind::Float), float_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const DateTime& v) : kind_(Kind::Date), date_(v) {}
    FormatArg(const TimeSpan& v) : kind_(Kind::Span), span_(v) {}

    Kind kind() const { return kind_; }
    // The value in the given format (empty: the default form).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind kind_ = Kind::Int;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    float float_ = 0;
    double double_ = 0;
    std::string_view text_;
    DateTime date_;
    TimeSpan span_;
};

class TextFormat {
public:
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return FormatList(format, list.data(), list.size());
    }
    static std::string FormatList(std::string_view format, const FormatArg* args, size_t count);

    // One value in a format: ToString(total, "0.##"), ToString(day, "00").
    template <class T>
    static std::string ToString(const T& value, std::string_view format = {}) {
        std::string out;
        FormatArg(value).AppendTo(out, format);
        return out;
    }
};

}  // namespace Engine
