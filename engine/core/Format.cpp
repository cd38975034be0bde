/*
 * Turns patterns such as "{0,8:F2}" and their arguments into text. AppendFormat copies literal
 * text and hands each well-formed item to AppendItem, which pads what AppendValue writes.
 * AppendValue converts a number to a Decimal, a plain digit string with a scale, and AppendNumber
 * then picks a standard letter format or a custom layout. The layouts round that digit string
 * first and print it afterwards, so no floating-point arithmetic happens on the way. Items that
 * cannot be parsed or that name an absent argument stay in the output as written.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// A finite number as decimal digits: value = 0.d1d2d3... x 10^scale. No trailing zeros; zero has
// no digits and scale 0.
struct Decimal {
    // 1234.5 is held as "12345" with scale 4, and 0.05 as "5" with scale -1. The longest content
    // is the 30 digits plus one rounding digit that FromFloatingRounded stores.
    char digits[32] = {};
    int count = 0;
    int scale = 0;
    // Survives rounding to zero, so code that prints a sign for a rounded value asks ShowsMinus
    // instead.
    bool negative = false;

    bool IsZero() const { return count == 0; }
    // Places outside the stored digits read as '0', which lets the writers run past either end.
    // The first decimal of 0.05 is At(-1), a '0', and the second is At(0), the '5'.
    char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

void TrimTrailingZeros(Decimal& n) {
    while (n.count > 0 && n.digits[n.count - 1] == '0')
        --n.count;
    if (n.count == 0) n.scale = 0;
}

// The scale is taken before trimming: 1500 becomes "15" with scale 4, and 0 ends with no digits
// and scale 0.
Decimal FromMagnitude(uint64_t magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, magnitude);
    n.count = static_cast<int>(result.ptr - buf);
    std::copy(buf, result.ptr, n.digits);
    n.scale = n.count;
    TrimTrailingZeros(n);
    return n;
}

// Shortest round-trip digits: to_chars without a precision gives exactly those.
template <class F>
Decimal FromFloating(F value) {
    Decimal n;
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* p = buf;
    if (*p == '-') {
        n.negative = true;
        ++p;
    }
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && n.count < static_cast<int>(sizeof n.digits)) n.digits[n.count++] = *p;
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p;  // 'e'
        // from_chars does not accept a leading '+', so it is stepped over.
        if (*p == '+') ++p;
        std::from_chars(p, result.ptr, exponent);
    }
    // Scientific text has one digit before the point and Decimal has none, hence the extra one:
    // 1.25e+03 is 0.125 x 10^4.
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
    return n;
}

// Keeps `pos` significant digits, rounding half away from zero on the digit string.
void Round(Decimal& n, int pos);

// The sign, digits and decimal exponent of to_chars' scientific text ("-1.25e+03").
struct Scientific {
    bool negative = false;
    const char* digits = nullptr;  // the digits, the point skipped
    int count = 0;
    int exponent = 0;
};

// Works in place by sliding the digits over the point, so "1.25e+03" leaves "125" and exponent 3.
// The result points into `text` and is valid only as long as that buffer.
Scientific ParseScientific(char* text, char* end) {
    Scientific s;
    char* p = text;
    if (*p == '-') {
        s.negative = true;
        ++p;
    }
    char* out = p;
    s.digits = p;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') *out++ = *p;
    }
    s.count = static_cast<int>(out - s.digits);
    if (p < end) {
        ++p;  // 'e'
        if (*p == '+') ++p;
        std::from_chars(p, end, s.exponent);
    }
    return s;
}

// `value` to `significant` digits (at most 30), rounded half away from zero on its exact binary
// value, as the runtime the game's texts were written for does before any fixed or custom format:
// 3.6499999f to 7 digits is 3.650000, so "0.0" shows "3.7".
Decimal FromFloatingRounded(double value, int significant) {
    // Forty correctly rounded digits settle every case but a near tie right after the last digit
    // kept; that one is settled on the exact expansion (at most 767 significant digits).
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 39);
    Scientific sci = ParseScientific(buf, result.ptr);
    bool up = sci.count > significant && sci.digits[significant] >= '5';
    // A '5' followed only by zeros may be a true tie or a value just below one that the forty
    // digits rounded up. The exact expansion tells them apart: a true tie still has its '5' there
    // and goes up, the other shows a '4' and stays down.
    if (up && sci.digits[significant] == '5' &&
        std::all_of(sci.digits + significant + 1, sci.digits + sci.count, [](char c) { return c == '0'; })) {
        char exact[800];
        result = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 780);
        if (result.ec == std::errc()) {
            const Scientific full = ParseScientific(exact, result.ptr);
            up = full.count > significant && full.digits[significant] >= '5';
        }
    }
    Decimal n;
    n.negative = sci.negative;
    n.count = std::min(sci.count, significant);
    std::copy(sci.digits, sci.digits + n.count, n.digits);
    n.scale = sci.exponent + 1;
    if (sci.count > significant) {
        // The decision is passed to Round as one extra digit, so the carry is handled in one
        // place. 2.5 to one digit becomes "2" plus '5', which Round turns into "3".
        n.digits[n.count++] = up ? '5' : '0';
        Round(n, significant);
    }
    TrimTrailingZeros(n);
    return n;
}

void Round(Decimal& n, int pos) {
    if (pos >= n.count) return;
    // The cut lies left of even the first place that could round up. 0.004 to one decimal has
    // scale -2 and pos -1, so it is zero. With pos 0 the first digit still decides: 0.05 to one
    // decimal becomes 0.1.
    if (pos < 0) {
        n.count = 0;
        n.scale = 0;
        return;
    }
    int i = pos;
    if (n.digits[pos] >= '5') {
        // The carry runs left over nines, which become zeros and need not be stored. 9.96 to one
        // decimal is "996" cut at 2; both nines go, the digits become "1" and the scale grows from
        // 1 to 2, giving 10.
        while (i > 0 && n.digits[i - 1] == '9')
            --i;
        if (i == 0) {
            n.digits[0] = '1';
            i = 1;
            ++n.scale;
        } else {
            ++n.digits[i - 1];
        }
    }
    n.count = i;
    TrimTrailingZeros(n);
}

// Meant to be asked after rounding: -0.004 with "F2" has no digits left and prints "0.00" without
// a sign.
bool ShowsMinus(const Decimal& n) {
    return n.negative && !n.IsZero();
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
    } else if (plusSign) {
        out += '+';
    }
    char buf[16];
    // Widened to 64 bits before negating, because the negative of the smallest int does not fit in
    // an int.
    const auto result =
        std::to_chars(buf, buf + sizeof buf,
                      exponent < 0 ? -static_cast<int64_t>(exponent) : static_cast<int64_t>(exponent));
    for (int pad = minDigits - static_cast<int>(result.ptr - buf); pad > 0; --pad)
        out += '0';
    out.append(buf, result.ptr);
}

// Integer part (grouped in threes when asked), then `decimals` fraction digits.
void AppendFixed(std::string& out, const Decimal& n, int decimals, bool grouped) {
    // Digits past `decimals` are simply not written, so the caller has to Round first.
    if (n.scale > 0) {
        for (int place = n.scale; place > 0; --place) {
            out += n.At(n.scale - place);
            // `place` counts the integer places still to come, this one included. In 1234567 the
            // commas follow places 7 and 4, giving 1,234,567.
            if (grouped && place > 1 && (place - 1) % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k)
            out += n.At(n.scale + k);
    }
}

void AppendScientific(std::string& out, const Decimal& n, int significant, char letter) {
    out += n.At(0);
    if (significant != 1) out += '.';
    for (int i = 1; i < significant; ++i)
        out += n.At(i);
    // Zero has scale 0, which would come out as exponent -1, so its exponent is set to 0 by hand.
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter, 3, true);
}

// Fixed notation unless the exponent is at least maxDigits or below -4; no trailing zeros.
void AppendGeneral(std::string& out, const Decimal& n, int maxDigits, char letter) {
    int place = n.scale;
    // The scale is one more than the exponent, so -3 here means exponent -4. 0.0001 has scale -3
    // and stays fixed; 0.00001 has scale -4 and prints as 1E-05.
    const bool scientific = place > maxDigits || place < -3;
    if (scientific) place = 1;
    int next = 0;
    if (place > 0) {
        for (; place > 0; --place)
            out += n.At(next++);
    } else {
        out += '0';
    }
    if (next < n.count || place < 0) {
        out += '.';
        for (; place < 0; ++place)
            out += '0';
        while (next < n.count)
            out += n.digits[next++];
    }
    if (scientific) AppendExponent(out, n.scale - 1, letter, 2, true);
}

// ---- Custom formats ----

// Start of section `which` (0 positive, 1 negative, 2 zero) of a custom format; 0 when that section
// is absent or empty, so the first section stands in for it.
size_t FindSection(std::string_view f, int which) {
    if (which == 0) return 0;
    size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i++];
        if (ch == '\'' || ch == '"') {
            // Quoted and escaped text is stepped over so that a ';' inside it does not end a
            // section. In "0;;zero" the empty second section yields 0, so negatives use the first
            // section, while zero gets the text at index 3.
            while (i < f.size() && f[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < f.size()) ++i;
        } else if (ch == ';') {
            if (--which == 0) return i < f.size() && f[i] != ';' ? i : 0;
        }
    }
    return 0;
}

// What one pass over a section learns before anything is printed. "#,##0.00" gives 6 placeholders,
// decimalPos 4, firstZero 3, lastZero 6 and grouping.
struct Section {
    int placeholders = 0;     // '0' and '#'
    int decimalPos = -1;      // placeholders before the first '.'
    int firstZero = INT_MAX;  // index of the first '0' placeholder
    int lastZero = 0;         // placeholders up to and including the last '0'
    bool scientific = false;
    bool grouping = false;
    int scaleShift = 0;  // powers of ten: +2 for each '%', -3 for each scaling comma
};

// Expects `i` just after the letter. An 'E' not followed by "0", "+0" or "-0" is ordinary text.
bool StartsExponent(std::string_view f, size_t i) {
    return (i < f.size() && f[i] == '0') ||
           (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0');
}

// Has to step over quotes, escapes and exponents the way AppendCustom does, or the counts would
// not match the placeholders that are drawn.
Section ScanSection(std::string_view f, size_t i) {
    Section s;
    int commaPos = -1;  // placeholder count at the last run of commas
    int commaCount = 0;
    while (i < f.size() && f[i] != ';') {
        const char ch = f[i++];
        switch (ch) {
            case '#':
                ++s.placeholders;
                break;
            case '0':
                if (s.firstZero == INT_MAX) s.firstZero = s.placeholders;
                ++s.placeholders;
                s.lastZero = s.placeholders;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.placeholders;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect. Adjacent
                // commas form a run whose meaning depends on where it ends up. Once a later run
                // starts, the earlier one is known to lie between placeholders and means grouping.
                if (s.placeholders > 0 && s.decimalPos < 0) {
                    if (commaPos >= 0) {
                        if (commaPos == s.placeholders) {
                            ++commaCount;
                            break;
                        }
                        s.grouping = true;
                    }
                    commaPos = s.placeholders;
                    commaCount = 1;
                }
                break;
            case '%':
                s.scaleShift += 2;
                break;
            case '\'':
            case '"':
                while (i < f.size() && f[i++] != ch) {
                }
                break;
            case '\\':
                if (i < f.size()) ++i;
                break;
            case 'E':
            case 'e':
                if (StartsExponent(f, i)) {
                    while (++i < f.size() && f[i] == '0') {
                    }
                    s.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    if (s.decimalPos < 0) s.decimalPos = s.placeholders;
    if (commaPos >= 0) {
        // "0,," has its run of two at the end, so the shift is -6 and 12000000 prints as 12. In
        // "#,##0" the run sits at 1 while decimalPos is 4, so it groups.
        if (commaPos == s.decimalPos) {
            s.scaleShift -= 3 * commaCount;  // commas right before the point (or the end) scale
        } else {
            s.grouping = true;
        }
    }
    return s;
}

void AppendCustom(std::string& out, Decimal n, std::string_view f) {
    size_t start = FindSection(f, n.IsZero() ? 2 : n.negative ? 1 : 0);
    Section s;
    // Runs at most twice: a second pass happens only once the number is zero, and then the
    // rounding block is skipped.
    while (true) {
        s = ScanSection(f, start);
        if (!n.IsZero()) {
            n.scale += s.scaleShift;
            // Keeps the integer digits plus one digit for each fraction placeholder. 1234.567 with
            // "0.0" keeps 4 + 2 - 1 = 5 digits, giving 1234.6. In scientific layout the
            // placeholders alone set the count.
            Round(n, s.scientific ? s.placeholders : n.scale + s.placeholders - s.decimalPos);
            if (n.IsZero()) {
                const size_t zeroSection = FindSection(f, 2);
                // -0.3 with "0;-0;none" starts in the negative section, rounds to zero there and
                // so prints "none".
                if (zeroSection != start) {
                    start = zeroSection;
                    continue;  // rounded to zero: the zero section's layout applies
                }
            }
        }
        break;
    }

    // Integer places always shown (from the first '0'), and fraction places always shown (up to the
    // last '0', as a negative count).
    const int forcedInteger = s.firstZero < s.decimalPos ? s.decimalPos - s.firstZero : 0;
    // "0.0#" has decimalPos 1 and lastZero 2, so this is -1: the first fraction place is filled
    // with '0' when digits run out, the second is left out.
    const int forcedFraction = s.lastZero > s.decimalPos ? s.decimalPos - s.lastZero : 0;
    // `place` is the decimal place of the next placeholder (1 = units, 0 = first fraction digit...);
    // `extra` > 0 counts integer digits beyond the placeholders, < 0 placeholders beyond the digits.
    int place = s.scientific ? s.decimalPos : std::max(n.scale, s.decimalPos);
    // 1234 with "0" has three surplus digits, written ahead of the only placeholder. 5 with "000"
    // has -2, so two placeholders print forced zeros before the 5, giving 005.
    int extra = s.scientific ? 0 : n.scale - s.decimalPos;
    int next = 0;
    bool scientific = s.scientific;
    bool pointWritten = false;

    // A negative section of its own supplies whatever sign it wants; the minus is added only when
    // the first section stands in.
    if (ShowsMinus(n) && start == 0) out += '-';
    auto group = [&] {
        if (s.grouping && place > 1 && (place - 1) % 3 == 0) out += ',';
    };

    size_t i = start;
    while (i < f.size() && f[i] != ';') {
        const char ch = f[i++];
        // The point counts as well, so a format with no integer placeholder keeps its integer
        // digits: 12.5 with ".00" prints 12.50.
        if (extra > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; extra > 0; --extra, --place) {  // every surplus digit goes before the first placeholder
                out += n.At(next++);
                group();
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                if (extra < 0) {
                    ++extra;
                    // Holds for each place after the point too, since those are 0 or less. That
                    // writes the zero in 0.05 with "#.##", giving .05, while the unforced units
                    // place stays empty.
                    if (place <= forcedInteger) digit = '0';
                } else if (next < n.count) {
                    digit = n.digits[next++];
                } else if (place > forcedFraction) {
                    digit = '0';
                }
                // Separators follow written digits only, so 5 with "#,##0" gets no leading comma.
                if (digit != 0) {
                    out += digit;
                    group();
                }
                --place;
                break;
            }
            case '.':
                // The point appears once, and only if a fraction digit will follow: 3 with "0.##"
                // prints 3, with "0.0#" it prints 3.0.
                if (place == 0 && !pointWritten &&
                    (forcedFraction < 0 || (s.decimalPos < s.placeholders && next < n.count))) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < f.size() && f[i] != ch)
                    out += f[i++];
                if (i < f.size()) ++i;
                break;
            case '\\':
                if (i < f.size()) out += f[i++];
                break;
            case 'E':
            case 'e': {
                // Only the first exponent is computed. A later one is copied with its sign and
                // zeros, which keeps those zeros from being read as placeholders.
                if (!scientific || !StartsExponent(f, i)) {
                    out += ch;
                    if (i < f.size() && (f[i] == '+' || f[i] == '-') && StartsExponent(f, i)) out += f[i++];
                    while (i < f.size() && f[i] == '0')
                        out += f[i++];
                    break;
                }
                const bool plusSign = f[i] == '+';
                // The sign is not a digit, so "E+00" asks for two digits and "E0" for one.
                int minDigits = f[i] == '0' ? 1 : 0;
                while (++i < f.size() && f[i] == '0')
                    ++minDigits;
                // The integer placeholders take that many digits before the point, and the
                // exponent makes up for them. 1234.5 with "0.0E+0" has scale 4 and decimalPos 1,
                // giving 1.2E+3.
                AppendExponent(out, n.IsZero() ? 0 : n.scale - s.decimalPos, ch, std::min(minDigits, 10),
                               plusSign);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
}

// ---- Standard formats and the dispatch ----

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// "F2" -> letter 'F', precision 2; "F" -> precision -1. False for custom formats.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    if (f.empty() || !IsAsciiLetter(f[0])) return false;
    int value = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        if (!IsAsciiDigit(f[i])) return false;
        // Capped at each step so a long run of digits cannot overflow, yet still above the 99 that
        // AppendNumber accepts.
        value = std::min(value * 10 + (f[i] - '0'), 1000);
    }
    letter = f[0];
    precision = f.size() > 1 ? value : -1;
    return true;
}

// Significant digits a float or a double keeps before any format but the round-trip ones.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

struct Number {
    Decimal decimal;  // floats: rounded to kFloatDigits or kDoubleDigits
    bool integer = false;
    bool single = false;  // came from a float
    double raw = 0;       // floats: the value itself
    uint64_t bits = 0;    // integers: two's complement, cut to the source type's width
};

// The most digits of a value's exact expansion that a format can ask for.
constexpr int kMaxExactDigits = 30;

// The shortest digits that read back to the same float or double ("R").
Decimal Shortest(const Number& v) {
    // Starts from the raw value because `decimal` is already rounded. The cast back to float
    // matters: 0.1f seen as a double would need many more digits than "0.1".
    return v.single ? FromFloating(static_cast<float>(v.raw)) : FromFloating(v.raw);
}

void AppendDefault(std::string& out, const Number& v) {
    if (v.integer) {
        if (v.decimal.negative) out += '-';
        AppendFixed(out, v.decimal, 0, false);
        return;
    }
    if (ShowsMinus(v.decimal)) out += '-';
    AppendGeneral(out, v.decimal, v.single ? kFloatDigits : kDoubleDigits, 'E');
}

// Takes its own copy of the number, since most formats round it. A letter that does not suit the
// number's type breaks out of the switch and ends in the default layout.
void AppendNumber(std::string& out, Number v, std::string_view format) {
    char letter = 0;
    int precision = -1;
    if (format.empty()) {
        AppendDefault(out, v);
        return;
    }
    if (!ParseStandard(format, letter, precision)) {
        AppendCustom(out, v.decimal, format);
        return;
    }
    Decimal& n = v.decimal;
    if (precision > 99) {
        AppendDefault(out, v);
        return;
    }
    switch (letter) {
        case 'D':
        case 'd': {
            if (!v.integer) break;
            if (n.negative) out += '-';
            // The scale, not the digit count, is the printed length, because trailing zeros are
            // trimmed. Zero has scale 0 but prints one digit. -42 with "D6" gives -000042: the
            // zeros go after the sign and do not count it.
            const int digits = std::max(n.scale, 1);
            for (int pad = precision - digits; pad > 0; --pad)
                out += '0';
            AppendFixed(out, n, 0, false);
            return;
        }
        case 'X':
        case 'x': {
            if (!v.integer) break;
            char buf[24];
            // Printed from the bits, so a negative number shows its two's complement: a 32-bit -1
            // is FFFFFFFF.
            auto result = std::to_chars(buf, buf + sizeof buf, v.bits, 16);
            for (int pad = precision - static_cast<int>(result.ptr - buf); pad > 0; --pad)
                out += '0';
            for (char* p = buf; p < result.ptr; ++p) {
                out += letter == 'X' && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p;
            }
            return;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            const int decimals = precision < 0 ? 2 : precision;
            Round(n, n.scale + decimals);
            if (ShowsMinus(n)) out += '-';
            AppendFixed(out, n, decimals, letter == 'N' || letter == 'n');
            return;
        }
        case 'P':
        case 'p': {
            const int decimals = precision < 0 ? 2 : precision;
            // Moving the scale by two multiplies by 100, so 0.1234 with "P1" prints 12.3 %. Zero
            // is left alone, since a scale of 2 would print it with two integer digits.
            if (!n.IsZero()) n.scale += 2;
            Round(n, n.scale + decimals);
            if (ShowsMinus(n)) out += '-';
            AppendFixed(out, n, decimals, true);
            out += " %";
            return;
        }
        case 'C':
        case 'c': {
            const int decimals = precision < 0 ? 2 : precision;
            Round(n, n.scale + decimals);
            // Negative amounts go in parentheses instead of taking a minus, and one that rounds to
            // zero gets neither.
            const bool minus = ShowsMinus(n);
            out += minus ? "(\xC2\xA4" : "\xC2\xA4";
            AppendFixed(out, n, decimals, true);
            if (minus) out += ')';
            return;
        }
        case 'E':
        case 'e': {
            // The precision counts the digits after the point; the one before it is added here.
            const int significant = (precision < 0 ? 6 : precision) + 1;
            Round(n, significant);
            if (ShowsMinus(n)) out += '-';
            AppendScientific(out, n, significant, letter);
            return;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            const char exponentLetter = letter == 'G' || letter == 'R' ? 'E' : 'e';
            const bool roundTrip = letter == 'R' || letter == 'r';
            if (precision <= 0 && !roundTrip) {
                if (v.integer) break;
                if (ShowsMinus(n)) out += '-';
                AppendGeneral(out, n, v.single ? kFloatDigits : kDoubleDigits, exponentLetter);
                return;
            }
            if (roundTrip) {
                if (v.integer) break;
                n = Shortest(v);
                if (ShowsMinus(n)) out += '-';
                // A wider limit than the default layout's keeps more values in fixed notation:
                // 12345678f prints as 12345678 with "R" but as 1.234568E+07 by default.
                AppendGeneral(out, n, std::max(n.count, v.single ? 9 : 17), exponentLetter);
                return;
            }
            // An explicit precision counts digits of the exact value ("G9" on 1/3f: 0.333333343).
            if (!v.integer) n = FromFloatingRounded(v.raw, std::min(precision, kMaxExactDigits));
            // Integers reach this line as well: 1234 with "G3" keeps "123", and its scale of 4
            // exceeds 3, so it prints 1.23E+03.
            Round(n, precision);
            if (ShowsMinus(n)) out += '-';
            AppendGeneral(out, n, precision, exponentLetter);
            return;
        }
        default:
            break;
    }
    AppendDefault(out, v);
}

// Strings and bools ignore the format; numbers are turned into digits here and laid out by
// AppendNumber.
void AppendValue(std::string& out, const FormatArg& arg, std::string_view format) {
    Number v;
    switch (arg.kind()) {
        case FormatArg::Kind::String:
            out += arg.AsText();
            return;
        case FormatArg::Kind::Bool:
            out += arg.AsBool() ? "True" : "False";
            return;
        case FormatArg::Kind::Int: {
            const int64_t i = arg.AsInt();
            // Negated as unsigned, so the smallest int64_t, whose positive counterpart does not
            // fit the signed type, still gets its right magnitude.
            const uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
            v.decimal = FromMagnitude(magnitude, i < 0);
            v.integer = true;
            v.bits = static_cast<uint64_t>(i);
            // Drops the sign bits added by widening. A full 64-bit value skips the mask, because
            // shifting by 64 is undefined.
            if (arg.IntegerBits() < 64) v.bits &= (uint64_t{1} << arg.IntegerBits()) - 1;
            break;
        }
        case FormatArg::Kind::UInt:
            v.decimal = FromMagnitude(arg.AsUInt(), false);
            v.integer = true;
            v.bits = arg.AsUInt();
            break;
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            const bool single = arg.kind() == FormatArg::Kind::Float;
            const double d = single ? static_cast<double>(arg.AsFloat()) : arg.AsDouble();
            // NaN and the infinities have no digits and must leave before FromFloatingRounded,
            // which expects a finite number.
            if (std::isnan(d)) {
                out += "NaN";
                return;
            }
            if (std::isinf(d)) {
                out += d < 0 ? "-Infinity" : "Infinity";
                return;
            }
            // Rounding to 7 or 15 digits first hides binary noise: 0.1 + 0.2 is stored as
            // 0.30000000000000004 and becomes 0.3.
            v.decimal = FromFloatingRounded(d, single ? kFloatDigits : kDoubleDigits);
            v.single = single;
            v.raw = d;
            break;
        }
    }
    AppendNumber(out, v, format);
}

// ---- Composite items ----

struct Item {
    size_t index = 0;
    int width = 0;  // negative: left-aligned
    // A view into the pattern, valid only while the pattern's text lives.
    std::string_view format;
};

constexpr size_t kMaxIndexOrWidth = 1000000;

bool ParseCount(std::string_view s, size_t& p, size_t& value) {
    if (p >= s.size() || !IsAsciiDigit(s[p])) return false;
    value = 0;
    while (p < s.size() && IsAsciiDigit(s[p])) {
        value = value * 10 + static_cast<size_t>(s[p++] - '0');
        // Checked after each digit, which both limits the value to 999999 and keeps the
        // multiplication from overflowing.
        if (value >= kMaxIndexOrWidth) return false;
    }
    return true;
}

void SkipSpaces(std::string_view s, size_t& p) {
    while (p < s.size() && s[p] == ' ')
        ++p;
}

// `inner` is the text between the braces.
bool ParseItem(std::string_view inner, Item& item) {
    // Spaces may follow the index and surround the width, but not come before the index, so "{ 0}"
    // is not an item. "{0,-8:F2}" gives index 0, width -8 and format "F2".
    size_t p = 0;
    if (!ParseCount(inner, p, item.index)) return false;
    SkipSpaces(inner, p);
    if (p < inner.size() && inner[p] == ',') {
        ++p;
        SkipSpaces(inner, p);
        const bool left = p < inner.size() && inner[p] == '-';
        if (left) ++p;
        size_t width = 0;
        if (!ParseCount(inner, p, width)) return false;
        item.width = left ? -static_cast<int>(width) : static_cast<int>(width);
        SkipSpaces(inner, p);
    }
    if (p < inner.size() && inner[p] == ':') {
        // Everything after the colon belongs to the format, spaces included.
        item.format = inner.substr(p + 1);
        return true;
    }
    return p == inner.size();
}

void AppendItem(std::string& out, const FormatArg& arg, const Item& item) {
    if (item.width == 0) {
        AppendValue(out, arg, item.format);
        return;
    }
    // Right alignment puts the padding first, so the text is built separately to learn its length.
    // Text longer than the width is never cut: 2.5 with "{0,6:F1}" gets three spaces, with
    // "{0,2:F1}" none.
    std::string text;
    AppendValue(text, arg, item.format);
    const size_t width = static_cast<size_t>(item.width < 0 ? -item.width : item.width);
    const size_t length = Utf8::Length(text);
    const size_t pad = length < width ? width - length : 0;
    if (item.width > 0) out.append(pad, ' ');
    out += text;
    if (item.width < 0) out.append(pad, ' ');
}

}  // namespace

void AppendFormat(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            size_t run = pattern.find_first_of("{}", i);
            if (run == std::string_view::npos) run = pattern.size();
            out.append(pattern.substr(i, run - i));
            i = run;
            continue;
        }
        // "{{0}}" therefore prints {0}: each doubled brace gives one, and the 0 between them is
        // plain text.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}' || doubled) {  // "{{", "}}", or a lone '}' kept as it is
            out += c;
            i += doubled ? 2 : 1;
            continue;
        }
        const size_t end = pattern.find_first_of("{}", i + 1);
        if (end == std::string_view::npos || pattern[end] == '{') {
            // Never closed before the next item starts: keep the text, go on at that item.
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i, stop - i));
            i = stop;
            continue;
        }
        Item item;
        // With two arguments, "{5}" fails the index check and is copied with its braces, as is an
        // item that does not parse.
        if (ParseItem(pattern.substr(i + 1, end - i - 1), item) && item.index < args.size()) {
            AppendItem(out, args[item.index], item);
        } else {
            out.append(pattern.substr(i, end - i + 1));
        }
        i = end + 1;
    }
}

std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    AppendFormat(out, pattern, args);
    return out;
}

// Takes the bare format, the part an item has after its colon, so no braces or width apply here.
std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string out;
    AppendValue(out, value, format);
    return out;
}

// Goes through the double path and so keeps 15 significant digits unless "R" or an explicit "G"
// precision is used. 1234.5 with "N1" gives 1,234.5.
std::string FormatNumber(double value, std::string_view format) {
    return FormatValue(FormatArg(value), format);
}

}  // namespace engine
