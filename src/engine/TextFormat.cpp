/*
 * Turns values into text under composite format strings. FormatList scans the text, parses each
 * placeholder and lets the matching FormatArg append itself, then pads the result. Numbers are
 * first converted to Decimal, a string of digits with a point position, and AppendNumber sends
 * them to a standard form or to AppendCustom. Custom formats are read twice: Analyse measures the
 * chosen section, then AppendCustom walks it again and places the digits.
 */
#include "engine/TextFormat.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace Engine {

namespace {

// A number as decimal digits: value = 0.digits x 10^point, digits without leading or trailing
// zeros (empty for zero). Rounding and scaling work on this text, so they are exact.
struct Decimal {
    // Can stay set on zero (-0.0, or -0.004 rounded to two decimals), so writers test IsZero
    // before printing a sign.
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with point 2, 0.05 is "5" with point -1, and 1200 is "12" with point 4.
    int point = 0;

    bool IsZero() const { return digits.empty(); }
    // Restores the invariant after the digits change. Each leading zero removed lowers point by
    // one to keep the value, while trailing zeros go without touching it: "0050" with point 4
    // becomes "5" with point 2.
    void Trim() {
        size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        point -= int(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }
    // Keep `keep` leading digits, rounding half away from zero.
    void RoundToDigits(int keep) {
        if (keep >= int(digits.size())) return;
        // The value is below a tenth of the last kept place and rounds to zero: 0.004 to one
        // decimal arrives with keep -1.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        // keep may be 0 here: 0.06 to one decimal is "6" with point -1, and the 6 rounds up into a
        // new leading 1, giving 0.1.
        bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            // The carry ran through all kept digits: 9.96 to one decimal keeps "99", turns it into
            // "00", then "100" with point 2, which Trim cuts to "1", that is 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[size_t(i)];
            }
        }
        Trim();
    }
    void RoundToDecimals(int decimals) { RoundToDigits(point + decimals); }
    // The whole part's digits ("" for a value below 1).
    std::string Whole() const {
        if (point <= 0) return {};
        std::string w = digits.substr(0, size_t(std::min<int>(point, int(digits.size()))));
        if (point > int(digits.size())) w.append(size_t(point) - digits.size(), '0');
        return w;
    }
    // j counts from 0 just after the decimal point. Places outside the stored digits read as '0':
    // in 0.05, j 0 gives '0' and j 1 gives '5'.
    char FractionDigit(int j) const {
        int index = point + j;
        return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
    }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.point = int(d.digits.size());
    d.Trim();
    return d;
}

// v must be finite, which callers ensure through AppendSpecial, because the parsing below relies
// on an exponent. Without a precision, to_chars writes the shortest text that reads back as the
// same F, so 0.1f yields the single digit 1 and not its longer expansion as a double.
template <class F>
Decimal FromFloating(F v) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, size_t(result.ptr - buf));
    Decimal d;
    if (!s.empty() && s[0] == '-') {
        d.negative = true;
        s.remove_prefix(1);
    }
    size_t e = s.find('e');
    int exponent = 0;
    // from_chars rejects a leading '+', so it is skipped; a '-' is left for it to read.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    // Scientific form has one digit before its point and Decimal has none, hence the added one:
    // 2.675e+00 gives "2675" with point 1.
    d.point = exponent + 1;
    d.Trim();
    return d;
}

// A comma follows a digit when the number of digits still to come is a nonzero multiple of three:
// 1234567 gets them with 6 and 3 left.
void AppendGrouped(std::string& out, const std::string& whole) {
    for (size_t i = 0; i < whole.size(); ++i) {
        out += whole[i];
        size_t remaining = whole.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
}

void AppendFixed(std::string& out, Decimal d, int decimals, bool grouped) {
    d.RoundToDecimals(decimals);
    // Tested after rounding, so -0.004 with two decimals prints 0.00 without a sign.
    if (d.negative && !d.IsZero()) out += '-';
    std::string whole = d.Whole();
    if (whole.empty()) whole = "0";
    if (grouped)
        AppendGrouped(out, whole);
    else
        out += whole;
    if (decimals > 0) {
        out += '.';
        for (int j = 0; j < decimals; ++j) out += d.FractionDigit(j);
    }
}

// Shortest round-trip form, in scientific notation from 10^threshold up or from 10^-5 down.
void AppendGeneral(std::string& out, Decimal d, int significant, int threshold) {
    // Rounding comes before the exponent is taken, because a carry can raise it: 999.9 to three
    // digits becomes 1000 and, with threshold 3, prints as 1E+03.
    if (significant > 0) d.RoundToDigits(significant);
    if (d.IsZero()) {
        out += '0';
        return;
    }
    if (d.negative) out += '-';
    int exponent = d.point - 1;
    // 0.0001 has exponent -4 and stays plain; 0.00001 prints as 1E-05.
    if (exponent >= threshold || exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int a = std::abs(exponent);
        if (a < 10) out += '0';
        out += std::to_string(a);
        return;
    }
    std::string whole = d.Whole();
    out += whole.empty() ? "0" : whole;
    if (d.point < int(d.digits.size())) {
        out += '.';
        for (int j = 0; j < int(d.digits.size()) - d.point; ++j) out += d.FractionDigit(j);
    }
}

// ---- custom numeric formats ----

// Splits "pos;neg;zero" at the semicolons that are not quoted or escaped.
std::vector<std::string_view> Sections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(start));
    return out;
}

struct Pattern {
    int wholePlaces = 0;  // digit placeholders before the point
    int minWhole = 0;     // from the first '0' before the point
    int fractionPlaces = 0;
    int minFraction = 0;  // up to the last '0' after the point
    bool grouping = false;
    int scale = 0;  // commas just before the (explicit or implicit) point
    int percent = 0;
};

// Must treat quotes and escapes as AppendCustom does, or the counts would not match the places it
// fills. "#,##0" gives wholePlaces 4, minWhole 1 and grouping; "0,.#K" gives scale 1 and
// fractionPlaces 1.
Pattern Analyse(std::string_view f) {
    Pattern p;
    bool inFraction = false, afterPlace = false;
    int firstZero = -1, commas = 0;  // commas since the last placeholder before the point
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '\'':
            case '"':
                quote = c;
                afterPlace = false;
                break;
            case '\\':
                ++i;
                afterPlace = false;
                break;
            case '0':
            case '#':
                if (inFraction) {
                    ++p.fractionPlaces;
                    if (c == '0') p.minFraction = p.fractionPlaces;
                } else {
                    if (c == '0' && firstZero < 0) firstZero = p.wholePlaces;
                    if (commas > 0) p.grouping = true;  // a comma between placeholders groups
                    commas = 0;
                    afterPlace = true;
                    ++p.wholePlaces;
                }
                break;
            case ',':
                // A comma stays pending until a later whole placeholder turns it into grouping;
                // those left at the end become the scale. Commas before the first placeholder or
                // after a literal are ignored.
                if (!inFraction && afterPlace) ++commas;
                break;
            case '.':
                inFraction = true;
                break;
            case '%':
                ++p.percent;
                afterPlace = false;
                break;
            default:
                afterPlace = false;
                break;
        }
    }
    // Commas right after the last placeholder (before the explicit or implicit point) divide by 1000.
    p.scale = commas;
    // A '0' forces out each whole place from itself to the point: "0##" needs three digits, "##0"
    // one.
    if (firstZero >= 0) p.minWhole = p.wholePlaces - firstZero;
    return p;
}

void AppendCustom(std::string& out, Decimal d, std::string_view format) {
    auto sections = Sections(format);
    std::string_view section = sections[0];
    bool showSign = true;
    // The negative section supplies its own sign, so "0;(0)" shows -5 as (5). An empty one falls
    // back to the first section with a minus.
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        showSign = false;
    }
    Pattern p = Analyse(section);
    // Scaling only moves the point: 0.25 with "0%" goes from point 0 to 2 and shows 25%. Zero must
    // keep point 0, or Whole would pad it to "00".
    if (!d.IsZero()) d.point += 2 * p.percent - 3 * p.scale;
    d.RoundToDecimals(p.fractionPlaces);
    // Tested after rounding, so 0.004 under "0.00;-0.00;none" shows none.
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
        p = Analyse(section);
        showSign = false;
    }

    std::string whole = d.Whole();
    // 7 with "00" becomes "07". With no '0' placeholder a value below 1 has no whole digits, so
    // 0.5 with "#.##" shows .5.
    if (int(whole.size()) < p.minWhole) whole.insert(0, size_t(p.minWhole) - whole.size(), '0');
    // Trailing zeros are dropped only beyond the last '0' place: 2.5 in "0.00#" collects "500" and
    // keeps "50".
    std::string fraction;
    for (int j = 0; j < p.fractionPlaces; ++j) fraction += d.FractionDigit(j);
    while (int(fraction.size()) > p.minFraction && fraction.back() == '0') fraction.pop_back();

    if (d.negative && !d.IsZero() && showSign) out += '-';
    const int len = int(whole.size());
    auto emitWhole = [&](int index) {
        out += whole[size_t(index)];
        int remaining = len - 1 - index;
        if (p.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    int wholePlace = 0, fractionPlace = 0;
    bool inFraction = false;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '\'':
            case '"': {
                size_t end = section.find(c, i + 1);
                if (end == std::string_view::npos) end = section.size();
                out.append(section.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < section.size()) out += section[++i];
                break;
            case '0':
            case '#':
                if (inFraction) {
                    if (fractionPlace < int(fraction.size())) out += fraction[size_t(fractionPlace)];
                    ++fractionPlace;
                } else {
                    // Digits beyond the placeholders all go to the first one.
                    if (wholePlace == 0)
                        for (int k = 0; k < len - p.wholePlaces; ++k) emitWhole(k);
                    // Digits align to the rightmost placeholder, and a negative index is a place
                    // with no digit to show. 12345 in "#,##0" sends the surplus 1 out first, then
                    // 2345 with a comma after the 2.
                    int index = wholePlace - (p.wholePlaces - len);
                    if (index >= 0) emitWhole(index);
                    ++wholePlace;
                }
                break;
            case '.':
                if (!inFraction) {
                    // With no placeholder before the point, the whole digits all go here: 12.5 in
                    // ".0#" shows 12.5.
                    if (p.wholePlaces == 0)
                        for (int k = 0; k < len; ++k) emitWhole(k);
                    // 3 in "0.##" has no fraction digits left, so it shows 3 without a point.
                    if (!fraction.empty()) out += '.';
                    inFraction = true;
                }
                break;
            // Commas act only through Analyse; a literal one needs quotes or a backslash.
            case ',':
                break;
            default:
                out += c;
                break;
        }
    }
}

// "F2" -> ('F', 2); false for a custom format.
bool StandardNumeric(std::string_view f, char& letter, int& precision) {
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
    if (f.size() > 3) return false;
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char c : f.substr(1)) {
            if (c < '0' || c > '9') return false;
            precision = precision * 10 + (c - '0');
        }
    }
    letter = char(f[0] & ~0x20);
    return letter == 'D' || letter == 'F' || letter == 'N' || letter == 'G' || letter == 'R';
}

void AppendNumber(std::string& out, const Decimal& d, bool integral, std::string_view format) {
    const int threshold = 15;
    char letter;
    int precision;
    // A threshold of 1000 rules out scientific notation for integers, since 64 bits hold at most
    // 20 digits.
    if (format.empty()) return AppendGeneral(out, d, 0, integral ? 1000 : threshold);
    if (!StandardNumeric(format, letter, precision)) return AppendCustom(out, d, format);
    switch (letter) {
        case 'D':
            if (integral) {
                // The sign precedes the padding and does not count towards it: -3 with "D2" gives
                // -03.
                if (d.negative && !d.IsZero()) out += '-';
                std::string whole = d.Whole();
                if (whole.empty()) whole = "0";
                if (int(whole.size()) < precision) out.append(size_t(precision) - whole.size(), '0');
                out += whole;
                return;
            }
            return AppendGeneral(out, d, 0, threshold);
        case 'F':
            return AppendFixed(out, d, precision < 0 ? 2 : precision, false);
        case 'N':
            return AppendFixed(out, d, precision < 0 ? 2 : precision, true);
        case 'G':
            // An explicit precision is also the threshold: 1234567 with "G3" gives 1.23E+06. "G0"
            // counts as no precision.
            return AppendGeneral(out, d, precision < 0 ? 0 : precision,
                                 integral && precision <= 0 ? 1000 : (precision > 0 ? precision : threshold));
        default:
            return AppendGeneral(out, d, 0, integral ? 1000 : threshold);
    }
}

// Returns true when it has written the value; the format then has no effect.
template <class F>
bool AppendSpecial(std::string& out, F v) {
    if (std::isnan(v))
        out += "NaN";
    else if (std::isinf(v))
        out += v < 0 ? "-Infinity" : "Infinity";
    else
        return false;
    return true;
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Int:
            // Unsigned subtraction also gives the magnitude of the smallest int64_t, where
            // negating int_ would overflow.
            AppendNumber(out,
                         FromUnsigned(int_ < 0 ? uint64_t(0) - uint64_t(int_) : uint64_t(int_), int_ < 0),
                         true, format);
            break;
        case Kind::UInt:
            AppendNumber(out, FromUnsigned(uint_, false), true, format);
            break;
        case Kind::Float:
            if (!AppendSpecial(out, float_)) AppendNumber(out, FromFloating(float_), false, format);
            break;
        case Kind::Double:
            if (!AppendSpecial(out, double_)) AppendNumber(out, FromFloating(double_), false, format);
            break;
        case Kind::Bool:
            out += int_ ? "True" : "False";
            break;
        case Kind::Char:
            out += char(int_);
            break;
        case Kind::Text:
            out += text_;
            break;
        case Kind::Date:
            out += date_.ToString(format.empty() ? "G" : format);
            break;
        case Kind::Span:
            out += span_.ToString(format.empty() ? "c" : format);
            break;
    }
}

std::string TextFormat::FormatList(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 8 * count);
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        size_t close = format.find('}', i);
        size_t j = i + 1;
        // Copies the placeholder up to its '}', or the rest of the text when there is none, and
        // moves i past it, so callers only need to continue.
        auto bad = [&](const char* why) {
            size_t end = close == std::string_view::npos ? format.size() : close + 1;
            Log::Warning("text format \"", format, "\": ", why, " at '", format.substr(i, end - i), "'");
            out.append(format.substr(i, end - i));
            i = end;
        };
        if (close == std::string_view::npos) {
            bad("an unclosed '{'");
            continue;
        }
        size_t index = 0;
        bool hasIndex = false;
        while (j < close && format[j] >= '0' && format[j] <= '9') {
            index = index * 10 + size_t(format[j++] - '0');
            hasIndex = true;
        }
        while (j < close && format[j] == ' ') ++j;
        int alignment = 0;
        if (hasIndex && j < close && format[j] == ',') {
            ++j;
            while (j < close && format[j] == ' ') ++j;
            bool negative = j < close && format[j] == '-';
            if (negative) ++j;
            bool digits = false;
            while (j < close && format[j] >= '0' && format[j] <= '9') {
                alignment = alignment * 10 + (format[j++] - '0');
                digits = true;
            }
            // hasIndex also serves as the flag for a well-formed placeholder: "{0,}" clears it
            // here, and stray text before the '}' clears it below.
            if (!digits) hasIndex = false;
            if (negative) alignment = -alignment;
            while (j < close && format[j] == ' ') ++j;
        }
        std::string_view pattern;
        if (j < close && format[j] == ':')
            pattern = format.substr(j + 1, close - j - 1);
        else if (j != close)
            hasIndex = false;
        if (!hasIndex) {
            bad("a malformed placeholder");
            continue;
        }
        if (index >= count) {
            bad("no argument for the placeholder");
            continue;
        }
        // Padding needs the finished width, so the value is written first: 42 in "{0,5}" then gets
        // three spaces inserted before it, and in "{0,-5}" three after. Longer values are not cut.
        size_t start = out.size();
        args[index].AppendTo(out, pattern);
        size_t width = out.size() - start;
        size_t want = size_t(std::abs(alignment));
        if (width < want) {
            if (alignment > 0)
                out.insert(start, want - width, ' ');
            else
                out.append(want - width, ' ');
        }
        i = close + 1;
    }
    return out;
}

}  // namespace Engine
