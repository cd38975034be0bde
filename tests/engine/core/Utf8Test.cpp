/*
 * Checks UTF-8 decoding, encoding, repair and character classes, with the stress on malformed
 * input. Sanitize, Decode and Length are held to the same rule for bad bytes: each maximal bad
 * subsequence counts as one replacement character. Append is the encoding side and puts the same
 * character in place of values that are not valid code points. The expected strings are written as
 * raw bytes, so they do not depend on the code under test.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using engine::Utf8;

namespace {

// The UTF-8 form of U+FFFD, the replacement character: three bytes for a single code point.
const std::string kFffd = "\xEF\xBF\xBD";

// Used to write "n replacement characters" in the table; a count of zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct SanitizeCase {
    const char* name;
    std::string input;
    std::string expected;
};

class Utf8Sanitize : public ::testing::TestWithParam<SanitizeCase> {};

// A prefix that could still have become a valid character is replaced as a whole, so E2 82 gives
// one replacement. After ED only 80 to 9F may follow, so in ED A0 80 no two bytes belong together
// and each of the three is replaced.
TEST_P(Utf8Sanitize, ReplacesEachMaximalBadSubsequenceWithOneReplacementCharacter) {
    EXPECT_EQ(Utf8::Sanitize(GetParam().input), GetParam().expected);
}

// Two spellings here matter. The strings with an embedded NUL pass their length of 3, since a
// plain literal would end at the NUL. The literal before "A" is split, because A is a hex digit
// and would otherwise be read as part of the \x82 escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Sanitize,
    ::testing::Values(SanitizeCase{"Ascii", "abc", "abc"}, SanitizeCase{"TwoByte", "\xC3\xA7", "\xC3\xA7"},
                      SanitizeCase{"FourByte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                      SanitizeCase{"EmbeddedNulKept", std::string("a\0b", 3), std::string("a\0b", 3)},
                      SanitizeCase{"ReplacementCharacterKept", kFffd, kFffd},
                      SanitizeCase{"StrayContinuation", "a\x80z", "a" + kFffd + "z"},
                      SanitizeCase{"OverlongSlashTwoByte", "\xC0\xAF", Repeat(kFffd, 2)},
                      SanitizeCase{"OverlongThreeByte", "\xE0\x80\xAF", Repeat(kFffd, 3)},
                      SanitizeCase{"EncodedHighSurrogate", "\xED\xA0\x80", Repeat(kFffd, 3)},
                      SanitizeCase{"EncodedLowSurrogate", "\xED\xBF\xBF", Repeat(kFffd, 3)},
                      SanitizeCase{"AboveMaxCodePoint", "\xF4\x90\x80\x80", Repeat(kFffd, 4)},
                      SanitizeCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", Repeat(kFffd, 5)},
                      SanitizeCase{"TruncatedAtEnd", "ok\xE2\x82", "ok" + kFffd},
                      SanitizeCase{"TruncatedBeforeAscii",
                                   "\xE2\x82"
                                   "A",
                                   kFffd + "A"},
                      SanitizeCase{"TruncatedFourByteBeforeLead", "\xF0\x9F\xC3\xA7", kFffd + "\xC3\xA7"},
                      SanitizeCase{"ByteFF", "\xFF", kFffd}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, DecodeAdvancesAtLeastOneByteAndReportsReplacementForBadInput) {
    // Start offsets of the pieces: A at 0, a two-byte character at 1, a stray continuation byte at
    // 3, a three-byte character at 4, a four-byte one at 7 and a cut-off lead byte at 11, for 12
    // bytes in total.
    const std::string text = "A\xC3\xA7\x80\xE2\x82\xAC\xF0\x9F\x98\x80\xE2";
    size_t pos = 0;
    EXPECT_EQ(Utf8::Decode(text, pos), U'A');
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(Utf8::Decode(text, pos), U'\u00E7');
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(Utf8::Decode(text, pos), Utf8::kReplacement);
    // Just the one bad byte is consumed, so the valid character after it is still read whole.
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(Utf8::Decode(text, pos), U'\u20AC');
    EXPECT_EQ(pos, 7u);
    EXPECT_EQ(Utf8::Decode(text, pos), U'\U0001F600');
    EXPECT_EQ(pos, 11u);
    EXPECT_EQ(Utf8::Decode(text, pos), Utf8::kReplacement);
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(Utf8::Decode(text, pos), Utf8::kReplacement);  // at the end: nothing to read
    // At the end the position does not move, so a loop over the text must stop on pos and not on
    // the returned value, which looks like that of a bad byte.
    EXPECT_EQ(pos, text.size());
}

TEST(Utf8, AppendEncodesValidCodePointsAndReplacesSurrogatesAndOutOfRange) {
    // The values sit on the edges where the encoded length changes, such as 0x07FF (two bytes) and
    // 0x0800 (three), and on the ends of the surrogate range D800 to DFFF.
    const struct {
        char32_t cp;
        std::string expected;
    } cases[] = {
        {U'A', "A"},
        {0x00E7, "\xC3\xA7"},
        {0x07FF, "\xDF\xBF"},
        {0x0800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, kFffd},
        {0xDBFF, kFffd},
        {0xDC00, kFffd},
        {0xDFFF, kFffd},
        {0x110000, kFffd},
        {0xFFFFFFFF, kFffd},
    };
    for (const auto& c : cases) {
        // Append adds to what is there, so each case needs a fresh string.
        std::string out;
        Utf8::Append(out, c.cp);
        EXPECT_EQ(out, c.expected) << std::hex << static_cast<uint32_t>(c.cp);
    }
}

TEST(Utf8, LengthCountsCodePointsWithEachBadSubsequenceAsOne) {
    EXPECT_EQ(Utf8::Length(""), 0u);
    // Ten bytes, made of characters of one, two, three and four bytes, count as 4.
    EXPECT_EQ(Utf8::Length("a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
    // The truncated pair counts as one and the A as another.
    EXPECT_EQ(Utf8::Length("\xE2\x82"
                           "A"),
              2u);
    // An encoded surrogate counts as three, matching the three replacements that Sanitize writes
    // for it.
    EXPECT_EQ(Utf8::Length("\xED\xA0\x80"), 3u);
}

TEST(Utf8, WhitespaceIsExactlyTheUnicodeWhiteSpaceSet) {
    // Takes both ends of the run 0x2000 to 0x200A; their outer neighbours 0x1FFF and 0x200B are in
    // the list of non-spaces below.
    const char32_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                              0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t cp : white)
        EXPECT_TRUE(Utf8::IsUnicodeWhitespace(cp)) << std::hex << uint32_t(cp);
    // Information separators, zero-width space, BOM and the Mongolian vowel separator are not spaces.
    const char32_t other[] = {0x00,   0x08,   0x0E,   0x1C,   0x1F,   'a',    0x84,   0x86,
                              0x180E, 0x1FFF, 0x200B, 0x2027, 0x2030, 0x2060, 0xFEFF, 0x3001};
    for (char32_t cp : other)
        EXPECT_FALSE(Utf8::IsUnicodeWhitespace(cp)) << std::hex << uint32_t(cp);
}

TEST(Utf8, DecimalDigitsAreTheTenOfEachScriptBlock) {
    // 0x1D7CE to 0x1D7FF holds fifty digits, five sets of ten in a row, so the block does not
    // begin at a multiple of 16 as many others do.
    const char32_t digits[] = {'0',    '9',    0x0660,  0x0669,  0x06F0,  0x0966,  0x096F,  0x0E50,
                               0xFF10, 0xFF19, 0x104A0, 0x11F50, 0x1D7CE, 0x1D7FF, 0x1E4F9, 0x1FBF9};
    for (char32_t cp : digits)
        EXPECT_TRUE(Utf8::IsUnicodeDecimalDigit(cp)) << std::hex << uint32_t(cp);
    // Neighbours of blocks, superscripts and fractions (category No) and letters are not digits.
    const char32_t other[] = {'/',    ':',    'a',    0x00B2, 0x00BD,  0x065F,  0x066A,  0x0965,  0x0970,
                              0x2070, 0x2460, 0xFF0F, 0xFF1A, 0x1D7CD, 0x1D800, 0x1FBFA, 0x10FFFF};
    for (char32_t cp : other)
        EXPECT_FALSE(Utf8::IsUnicodeDecimalDigit(cp)) << std::hex << uint32_t(cp);
}

}  // namespace
