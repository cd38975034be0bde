// The game's one composite formatter. Every text with numbers in it, above all the language files'
// strings, goes through here and never through printf. Invariant culture: '.' decimal point,
// ',' groups of three, "NaN", "Infinity", "True"/"False".
//
//   Format("{0:00}:{1:00}", minutes, seconds)    -> "03:07"
//   Format("{0:0.#} m", 1.25)                    -> "1.3 m"
//   Format("{0,-6}|{1,4}", "ab", 7)              -> "ab    |   7"
//   Format("{0:P0} {1:N2} {2:X4}", 0.5, 1234.5, 255) -> "50 % 1,234.50 00FF"
//
// Items are {index[,alignment][:format]}; "{{" and "}}" are literal braces. An item that is
// malformed (no closing brace, an index that is not a number, a '{' inside it, ...) or whose index
// has no argument is copied to the output exactly as written and formatting goes on: a bad content
// string shows up on screen but never throws, crashes or reads out of bounds.
//
// Numbers:
//  - Floats and doubles are first rounded to 7 (float) or 15 (double) significant digits, half away
//    from zero on their exact binary value, as the runtime the game's texts were written for does:
//    3.6499999f with "0.0" gives "3.7", 10.904996f with "0.00" gives "10.91". R gives the shortest
//    round-trip digits instead, and G with a precision that many digits of the exact value.
//  - Default: integers plainly; floats and doubles with those 7 or 15 digits and no trailing zeros
//    ("1.5", "3", "0.3333333" for 1/3f, "0.3" for 0.1 + 0.2), switching to exponent form ("1E+20",
//    "1E-05") below 1E-04 and from 1E+07 (floats) or 1E+15 (doubles) up.
//  - Standard formats, a letter and an optional precision: F (fixed, 2 decimals by default),
//    N (fixed with groups), D (integers, zero-padded to the precision), P (percent: x100, "50.00 %"),
//    G (general: precision = significant digits), R (shortest round trip), X (hexadecimal integers, negative
//    values as their type's two's complement), E (scientific, 6 decimals, "1.234568E+004"),
//    C (currency with the invariant sign: "¤1,234.57", negatives "(¤1,234.57)"). A precision above 99,
//    an unknown letter, or D/X given a non-integer falls back to the default rendering.
//  - Custom formats: '0' digit or zero, '#' digit if significant, '.' decimal point, ',' groups when
//    between digit placeholders and divides by 1000 for each comma right before the point or at the
//    end, '%' multiplies by 100, "E+0"/"E-0"/"E0" scientific, 'text' and "text" literals, '\' escapes
//    one character, ';' separates positive;negative;zero sections.
//  - Rounding to the format is half away from zero on those digits, in every format: 2.675 with
//    "0.00" or "F2" gives "2.68", 0.125f with "0.00" gives "0.13". The binary value's hidden tail
//    beyond them never shows.
//  - A minus sign is never shown for zero: -0.0 prints "0", -0.01 with "0.0" prints "0.0", with "F1"
//    "0.0". (Some runtimes print "-0.0" there; a "-0.0" timer on screen reads as a glitch.)
// Alignment pads with spaces to a width in code points: positive right-aligns, negative left-aligns.
// Bools and strings ignore the format part. NaN and infinities ignore it too.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format. Text arguments are referred to, not copied: a FormatArg must not outlive
// the string it was made from (the variadic Format makes them for the length of the call).
class FormatArg {
public:
    enum class Kind : uint8_t { Int = 0, UInt = 1, Float = 2, Double = 3, Bool = 4, String = 5 };

    FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
             !std::is_same_v<T, char32_t>) FormatArg(T v)
        : bits_(static_cast<uint8_t>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            int_ = v;
        } else {
            kind_ = Kind::UInt;
            uint_ = v;
        }
    }
    // Enums format as their integer value.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : FormatArg(Widen(static_cast<std::underlying_type_t<E>>(v))) {
        bits_ = static_cast<uint8_t>(sizeof(E) * 8);
    }
    FormatArg(float v) : kind_(Kind::Float), float_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* text) : kind_(Kind::String), text_(text ? text : "") {}
    FormatArg(std::string_view text) : kind_(Kind::String), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::String), text_(text) {}
    FormatArg(std::string&&) = delete;  // would refer to a temporary that dies before the call
    FormatArg(char) = delete;           // ambiguous: a character or its code? Pass a string or an int.

    Kind kind() const { return kind_; }
    int64_t AsInt() const { return int_; }
    uint64_t AsUInt() const { return uint_; }
    float AsFloat() const { return float_; }
    double AsDouble() const { return double_; }
    bool AsBool() const { return bool_; }
    std::string_view AsText() const { return text_; }
    // Width in bits of the integer type the argument came from (8..64).
    int IntegerBits() const { return bits_; }

private:
    template <class U>
    static auto Widen(U v) {
        if constexpr (std::is_signed_v<U>) {
            return static_cast<int64_t>(v);
        } else {
            return static_cast<uint64_t>(v);
        }
    }

    Kind kind_ = Kind::Int;
    uint8_t bits_ = 64;
    union {
        int64_t int_ = 0;
        uint64_t uint_;
        float float_;
        double double_;
        bool bool_;
    };
    std::string_view text_;
};

// Formats `pattern` with `args`. Never throws.
std::string Format(std::string_view pattern, std::span<const FormatArg> args);
// Appends the formatted text to `out` (saves an allocation in per-frame code).
void AppendFormat(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return Format(pattern, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return Format(pattern, std::span<const FormatArg>(list));
    }
}

// One value with a format string as it would appear after the ':' of an item ("0.00", "F1", "").
std::string FormatValue(const FormatArg& value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);

}  // namespace engine
