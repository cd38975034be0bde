/*
 * Pins the text Format produces, down to the character, with one big table of pattern, arguments
 * and expected text run through a parameterised test. Plain tests after it check that the
 * variadic, span and append forms agree and that FormatNumber and FormatValue take the same
 * formats as an item in braces. Last, a seeded run of random patterns checks that the parser
 * returns. Malformed items are not an error here: they come back as text, so no test expects an
 * exception.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/CaseName.h"

using engine::Format;
using engine::FormatArg;

namespace {

// One row of the table. The texts in it are string literals, which live for the whole run, so a
// row stays valid from registration before the tests start until its own test runs.
struct FormatCase {
    const char* pattern;
    // A braced list with one number, such as {5}, is one argument of value 5 and not five empty
    // ones, because list initialisation prefers the elements.
    std::vector<FormatArg> args;
    const char* expected;
};

// GoogleTest finds this by argument type and uses it to print a failing row; without it the row
// would be shown as raw bytes. The arguments are left out.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" -> \"" << c.expected << '"';
}

// Open is second in the list but has the value 2, so the expected text "2" shows that an enum
// prints its underlying value, neither its name nor its position.
enum class Door : int32_t { Closed = 0, Open = 2 };

// NaN and the infinities have fixed texts that ignore the number format: {0:0.00} still gives NaN,
// and {0:F2} with -kInf gives -Infinity.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, GivesTheInvariantText) {
    const FormatCase& c = GetParam();
    // The span is built explicitly so that the row's elements become the arguments; the vector
    // itself is not one.
    EXPECT_EQ(Format(c.pattern, std::span<const FormatArg>(c.args)), c.expected);
}

// {0:0.0{1}} with 1.0 and 2: the inner brace spoils the first item, which stays as text, then {1}
// gives 2 and the last brace is kept, so {0:0.02}. 3.6499999f with 0.0 becomes 3.65 at 7 digits
// and then 3.7; a single rounding would give 3.6. -0.4 with 0;(0);zero rounds to 0 and so takes
// the zero section. 1234567890 with 0,, is divided by 1000 twice and rounds to 1235. X gives -1
// the width of its type: 4 digits for int16_t, 8 for int, 16 for int64_t.
INSTANTIATE_TEST_SUITE_P(
    Composite, FormatTable,
    ::testing::Values(
        // The texts the game's strings rely on.
        FormatCase{"{0:0.#}", {1.25}, "1.3"}, FormatCase{"{0:0.#}", {2.0}, "2"},
        FormatCase{"{0:00}", {5}, "05"}, FormatCase{"{1:0.0}", {1, 2.25}, "2.3"},
        FormatCase{"{0}/{1}", {3, 5}, "3/5"}, FormatCase{"{2}", {1}, "{2}"},
        FormatCase{"{0:00}:{1:00}", {3, 7}, "03:07"}, FormatCase{"{0:0.00}", {0.5f}, "0.50"},
        FormatCase{"x{", {1}, "x{"},
        // Braces and malformed items stay as written.
        FormatCase{"{{0}}", {1}, "{0}"}, FormatCase{"{{{0}}}", {1}, "{1}"}, FormatCase{"a}b", {}, "a}b"},
        FormatCase{"}}", {}, "}"}, FormatCase{"{0", {1}, "{0"}, FormatCase{"{abc}", {1}, "{abc}"},
        FormatCase{"{-1}", {1}, "{-1}"}, FormatCase{"{ 0}", {1}, "{ 0}"}, FormatCase{"{}", {1}, "{}"},
        FormatCase{"{0,}", {1}, "{0,}"}, FormatCase{"{0,x}", {1}, "{0,x}"}, FormatCase{"{0x}", {1}, "{0x}"},
        FormatCase{"{0:0.0{1}}", {1.0, 2}, "{0:0.02}"}, FormatCase{"{1}", {7}, "{1}"},
        FormatCase{"{99999999999999999999}", {7}, "{99999999999999999999}"},
        FormatCase{"{0,1000000}", {7}, "{0,1000000}"}, FormatCase{"{0}{0}", {7}, "77"},
        FormatCase{"{0 }", {7}, "7"}, FormatCase{"{0:}", {7}, "7"}, FormatCase{"", {7}, ""},
        // Alignment, in code points.
        FormatCase{"{0,5}", {42}, "   42"}, FormatCase{"{0,-5}|", {42}, "42   |"},
        FormatCase{"{0,3}", {"abcd"}, "abcd"},
        FormatCase{"{0,4}", {"\xC3\xA7\xC3\xBC"}, "  \xC3\xA7\xC3\xBC"},
        FormatCase{"{0,6:0.0}", {2.25}, "   2.3"}, FormatCase{"{0 , -4 :00}|", {5}, "05  |"},
        // Default rendering.
        FormatCase{"{0}", {1.5}, "1.5"}, FormatCase{"{0}", {3.0}, "3"}, FormatCase{"{0}", {0.1f}, "0.1"},
        FormatCase{"{0}", {0.3f}, "0.3"}, FormatCase{"{0}", {1.0f / 3.0f}, "0.3333333"},
        FormatCase{"{0}", {0.1 + 0.2}, "0.3"}, FormatCase{"{0}", {-2.5}, "-2.5"},
        FormatCase{"{0}", {-0.0}, "0"}, FormatCase{"{0}", {1e20}, "1E+20"},
        FormatCase{"{0}", {1e-5}, "1E-05"}, FormatCase{"{0}", {0.0001}, "0.0001"},
        FormatCase{"{0}", {1e16}, "1E+16"}, FormatCase{"{0}", {1e17}, "1E+17"},
        FormatCase{"{0}", {123456789.0}, "123456789"}, FormatCase{"{0}", {1e9f}, "1E+09"},
        FormatCase{"{0}", {16777216.0f}, "1.677722E+07"},
        FormatCase{"{0}", {1.7976931348623157e308}, "1.79769313486232E+308"},
        FormatCase{"{0}", {5e-324}, "4.94065645841247E-324"},
        FormatCase{"{0}", {3.4028235e38f}, "3.402823E+38"}, FormatCase{"{0}", {kNaN}, "NaN"},
        FormatCase{"{0}", {kInf}, "Infinity"}, FormatCase{"{0}", {-kInf}, "-Infinity"},
        FormatCase{"{0:0.00}", {kNaN}, "NaN"}, FormatCase{"{0:F2}", {-kInf}, "-Infinity"},
        FormatCase{"{0}", {true}, "True"}, FormatCase{"{0}", {false}, "False"},
        FormatCase{"{0:F2}", {true}, "True"}, FormatCase{"{0:0.00}", {"ab"}, "ab"},
        FormatCase{"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        FormatCase{"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        FormatCase{"{0}", {Door::Open}, "2"}, FormatCase{"{0}", {-7L}, "-7"},
        // Floats keep 7 significant digits and doubles 15, rounded half away from zero on the exact
        // value, before any format: the texts then read as they were written to.
        FormatCase{"{0:0.0}", {3.6499999f}, "3.7"}, FormatCase{"{0:0.00}", {10.904996f}, "10.91"},
        FormatCase{"{0:F1}", {3.6499999f}, "3.7"}, FormatCase{"{0}", {3.6499999f}, "3.65"},
        FormatCase{"{0}", {9999999.0f}, "9999999"}, FormatCase{"{0}", {1e7f}, "1E+07"},
        FormatCase{"{0}", {12345678.0f}, "1.234568E+07"}, FormatCase{"{0}", {1.0000001f}, "1"},
        FormatCase{"{0}", {999999999999999.0}, "999999999999999"}, FormatCase{"{0}", {1e15}, "1E+15"},
        FormatCase{"{0}", {0.1f + 0.2f}, "0.3"}, FormatCase{"{0:0.000}", {0.0005f}, "0.001"},
        // 2^-11 = 0.00048828125 exactly: a true tie at the eighth digit goes away from zero.
        FormatCase{"{0:E7}", {0.00048828125f}, "4.8828130E-004"},
        FormatCase{"{0}", {-0.00048828125f}, "-0.0004882813"},
        FormatCase{"{0:R}", {1.0f / 3.0f}, "0.33333334"},
        FormatCase{"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
        FormatCase{"{0:G9}", {1.0f / 3.0f}, "0.333333343"},
        // Custom formats: rounding is half away from zero on those digits.
        FormatCase{"{0:0.00}", {2.675}, "2.68"}, FormatCase{"{0:0.00}", {0.125f}, "0.13"},
        FormatCase{"{0:0}", {0.5}, "1"}, FormatCase{"{0:0}", {1.5}, "2"}, FormatCase{"{0:0}", {2.5}, "3"},
        FormatCase{"{0:0}", {-2.5}, "-3"}, FormatCase{"{0:#0.#}", {123.45}, "123.5"},
        FormatCase{"{0:0.0}", {99.96}, "100.0"},
        // No minus sign on zero.
        FormatCase{"{0:0.0}", {-0.01}, "0.0"}, FormatCase{"{0:0.0}", {-0.05}, "-0.1"},
        FormatCase{"{0:0.00}", {-0.0}, "0.00"}, FormatCase{"{0:00}", {-0.4f}, "00"},
        // Placeholders, groups, scaling, literals.
        FormatCase{"{0:#}", {0}, ""}, FormatCase{"{0:000}", {-5}, "-005"},
        FormatCase{"{0:00.00}", {1.5}, "01.50"}, FormatCase{"{0:#.##}", {0.5}, ".5"},
        FormatCase{"{0:0.##}", {0.05}, "0.05"}, FormatCase{"{0:0.##}", {0.001}, "0"},
        FormatCase{"{0:0.00}", {1e-10}, "0.00"}, FormatCase{"{0:0.0}", {1e20}, "100000000000000000000.0"},
        FormatCase{"{0:0}", {12345678901234567890ull}, "12345678901234567890"},
        FormatCase{"{0:#,##0}", {1234567}, "1,234,567"}, FormatCase{"{0:#,##0}", {-1234567}, "-1,234,567"},
        FormatCase{"{0:#,##0.00}", {1234.5}, "1,234.50"}, FormatCase{"{0:0,0}", {1234}, "1,234"},
        FormatCase{"{0:#,#}", {1234567}, "1,234,567"}, FormatCase{"{0:0,000}", {5}, "0,005"},
        FormatCase{"{0:0,}", {123456}, "123"}, FormatCase{"{0:0,,}", {1234567890}, "1235"},
        FormatCase{"{0:#,##0,,}", {1234567890}, "1,235"}, FormatCase{"{0:0%}", {0.25}, "25%"},
        FormatCase{"{0:0.0%}", {0.1234}, "12.3%"}, FormatCase{"{0:'x'0}", {5}, "x5"},
        FormatCase{"{0:\"q;\"0}", {5}, "q;5"}, FormatCase{"{0:\\#0}", {5}, "#5"},
        FormatCase{"{0:0 'm'}", {12}, "12 m"},
        FormatCase{"{0:#,##0.00 \xC2\xA4}", {1234.5}, "1,234.50 \xC2\xA4"}, FormatCase{"{0:Fx}", {5}, "Fx"},
        FormatCase{"{0:0\\}", {5}, "5"},
        // Sections.
        FormatCase{"{0:0;(0);zero}", {-5}, "(5)"}, FormatCase{"{0:0;(0);zero}", {0}, "zero"},
        FormatCase{"{0:0;(0);zero}", {5}, "5"}, FormatCase{"{0:0;(0);zero}", {-0.4}, "zero"},
        FormatCase{"{0:0;(0)}", {-0.4}, "0"}, FormatCase{"{0:0.00;neg}", {-1.5}, "neg"},
        FormatCase{"{0:#;;Z}", {0.0}, "Z"}, FormatCase{"{0:0;;Z}", {-3}, "-3"},
        // Scientific custom formats.
        FormatCase{"{0:0.0E+00}", {12345.0}, "1.2E+04"}, FormatCase{"{0:0.###E0}", {0.00012345}, "1.235E-4"},
        FormatCase{"{0:00E+0}", {1234}, "12E+2"}, FormatCase{"{0:0.0E+0}", {0.0}, "0.0E+0"},
        FormatCase{"{0:0.0e-00}", {-12345.0}, "-1.2e04"},
        // Standard formats.
        FormatCase{"{0:F}", {2.5}, "2.50"}, FormatCase{"{0:F0}", {2.5}, "3"},
        FormatCase{"{0:F0}", {-2.5}, "-3"}, FormatCase{"{0:F2}", {1.005}, "1.01"},
        FormatCase{"{0:F1}", {-0.04}, "0.0"}, FormatCase{"{0:F3}", {5}, "5.000"},
        FormatCase{"{0:f1}", {0.25f}, "0.3"}, FormatCase{"{0:N}", {1234567.891}, "1,234,567.89"},
        FormatCase{"{0:N0}", {-1234.5}, "-1,235"}, FormatCase{"{0:n1}", {999.95}, "1,000.0"},
        FormatCase{"{0:N}", {1234}, "1,234.00"}, FormatCase{"{0:D}", {42}, "42"},
        FormatCase{"{0:D5}", {42}, "00042"}, FormatCase{"{0:D5}", {-42}, "-00042"},
        FormatCase{"{0:d}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        FormatCase{"{0:D2}", {1.5}, "1.5"}, FormatCase{"{0:P}", {0.5}, "50.00 %"},
        FormatCase{"{0:P0}", {0.256}, "26 %"}, FormatCase{"{0:P1}", {-0.1234}, "-12.3 %"},
        FormatCase{"{0:P}", {12.345}, "1,234.50 %"}, FormatCase{"{0:G}", {1.5}, "1.5"},
        FormatCase{"{0:G3}", {12345.0}, "1.23E+04"}, FormatCase{"{0:G3}", {0.0001234}, "0.000123"},
        FormatCase{"{0:g2}", {0.00001234}, "1.2e-05"}, FormatCase{"{0:G}", {12345}, "12345"},
        FormatCase{"{0:G2}", {12345}, "1.2E+04"}, FormatCase{"{0:G5}", {1.0}, "1"},
        FormatCase{"{0:g}", {1e20}, "1e+20"}, FormatCase{"{0:R}", {0.1}, "0.1"},
        FormatCase{"{0:X}", {255}, "FF"}, FormatCase{"{0:x4}", {255}, "00ff"},
        FormatCase{"{0:X}", {-1}, "FFFFFFFF"}, FormatCase{"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        FormatCase{"{0:X}", {int16_t{-1}}, "FFFF"}, FormatCase{"{0:X}", {1.5}, "1.5"},
        FormatCase{"{0:E}", {12345.6789}, "1.234568E+004"}, FormatCase{"{0:e2}", {-0.000123}, "-1.23e-004"},
        FormatCase{"{0:E0}", {5.5}, "6E+000"}, FormatCase{"{0:E}", {0.0}, "0.000000E+000"},
        FormatCase{"{0:C}",
                   {1234.567},
                   "\xC2\xA4"
                   "1,234.57"},
        FormatCase{"{0:C}",
                   {-1234.567},
                   "(\xC2\xA4"
                   "1,234.57)"},
        FormatCase{"{0:C0}",
                   {0.4},
                   "\xC2\xA4"
                   "0"},
        // Unknown letters and huge precisions fall back to the default text.
        FormatCase{"{0:Q}", {5}, "5"}, FormatCase{"{0:F100}", {1.5}, "1.5"},
        FormatCase{"{0:Q2}", {0.5}, "0.5"}),
    testsupport::IndexedName([](const FormatCase& c) { return std::string("gives ") + c.expected; }));

TEST(Format, VariadicSpanAndAppendFormsAgree) {
    const std::string name = "Ada";
    const std::string_view unit = "m";
    // 12.25 is an exact tie in binary, so 12.3 shows rounding away from zero; rounding to even
    // would give 12.2. One call may mix argument types, here a string, a double, a string_view and
    // an int.
    EXPECT_EQ(Format("{0} ran {1:0.0} {2} in {3}s", name, 12.25, unit, 3), "Ada ran 12.3 m in 3s");
    EXPECT_EQ(Format("no items"), "no items");
    const FormatArg args[] = {7, "x"};
    EXPECT_EQ(Format("{1}{0}", std::span<const FormatArg>(args)), "x7");
    std::string out = "> ";
    // Appends after what out already holds instead of replacing it. The second element of args is
    // not named by the pattern and is ignored.
    engine::AppendFormat(out, "{0:00}", args);
    EXPECT_EQ(out, "> 07");
}

TEST(Format, FormatNumberAndFormatValueUseTheItemFormat) {
    // The format is passed bare, as the part after the colon in an item: 0.# here acts like
    // {0:0.#} and turns 1.25 into 1.3.
    EXPECT_EQ(engine::FormatNumber(1.25, "0.#"), "1.3");
    EXPECT_EQ(engine::FormatNumber(0.5, "P0"), "50 %");
    EXPECT_EQ(engine::FormatNumber(3.0, ""), "3");
    EXPECT_EQ(engine::FormatValue(0.1f, ""), "0.1");
    // The table shows a double with X falling back to its default text, so 255u has to arrive as
    // an integer to give FF.
    EXPECT_EQ(engine::FormatValue(255u, "X"), "FF");
}

// Random patterns made of the characters that mean something to the parser: whatever they are,
// formatting returns (the sanitizer builds catch any out-of-bounds read).
TEST(Format, RandomPatternsNeverCrash) {
    // Braces are listed twice, which makes items more likely. The last byte, 0xC3, starts a
    // two-byte UTF-8 sequence that no other character here completes, so the parser also meets
    // broken text.
    const std::string alphabet = "{}{}0123456789,:-.#%;'\"\\E+e xF2DPNXCG\xC3";
    // A fixed seed, with plain remainders instead of a standard distribution, gives the same
    // patterns on each platform, so a crash can be repeated: the output of mt19937 is specified by
    // the standard, that of the distributions is not.
    std::mt19937 rng(1234);
    // Indexes 0 to 6 exist, so the digits in the patterns can also name arguments that are
    // missing. The largest double has 309 digits before the point, which makes for long
    // fixed-point output.
    const FormatArg args[] = {1.25, -3, 0.0f, "s", true, std::numeric_limits<double>::max(), -0.0};
    size_t total = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string pattern;
        // 0 to 23 characters, so an empty pattern is possible too.
        const int length = static_cast<int>(rng() % 24);
        for (int i = 0; i < length; ++i)
            pattern += alphabet[rng() % alphabet.size()];
        total += Format(pattern, std::span<const FormatArg>(args)).size();
    }
    // Shows only that some text came out; the content is not checked, since random patterns have
    // no expected text.
    EXPECT_GT(total, 0u);
}

}  // namespace
