/*
 * Pins down how the lenient JSON reader treats both good and broken input. Most checks are table
 * rows: an input is parsed, and the result is compared by kind and by its text form. Parsing ends
 * with a value in each row, even when the input stops early, nests too deeply or holds invalid
 * UTF-8. Two generated rows cover deep nesting, and two separate tests cover where the parser
 * stops and how members are looked up.
 */
#include "foundation/Localization/MiniJson.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Kind = MiniJson::Value::Kind;

// One row of the table. Objects and lists come out as compact JSON in the text, while a top-level
// string is its bare contents and a value of no kind is empty.
struct LenientCase {
    std::string name;
    std::string input;
    Kind kind;
    std::string text;  // MiniJson::ToText of the result
};

// GoogleTest calls this to print a parameter. The name alone is enough, and it keeps the generated
// inputs with thousands of brackets out of the output.
void PrintTo(const LenientCase& c, std::ostream* os) {
    *os << c.name;
}

// U+FFFD, the Unicode replacement character, in UTF-8. Expected texts use it where invalid bytes,
// bad hex escapes or lone surrogates were read.
const std::string kFffd = "\xEF\xBF\xBD";

// n unclosed '[': 63 arrays nest, and each '[' past the depth cap reads as an empty list inside the
// deepest open one.
LenientCase DeepArrays(int n) {
    // One less than the cap, which gives the 63 arrays that nest.
    const int nested = MiniJson::kMaxDepth - 1;
    std::string text(static_cast<size_t>(nested), '[');
    // For n = 10000 this adds 10000 - 63 = 9937 empty lists. Only the first goes without a comma,
    // because it opens the innermost list.
    for (int i = 0; i < n - nested; ++i)
        text += i == 0 ? "[]" : ",[]";
    // The input closes nothing, yet the expected text has 63 closing brackets: arrays still open
    // at the end of the input count as complete.
    text += std::string(static_cast<size_t>(nested), ']');
    return {"DeepArraysTerminate", std::string(static_cast<size_t>(n), '['), Kind::List, text};
}

// n unclosed {"a": objects: 64 nest; past the cap '{' is not a value, so the deepest "a" is null
// and the rest of the text reads as keys of that object (each taking one character as its quote),
// which all come out as the empty key.
LenientCase DeepObjects(int n) {
    std::string input;
    for (int i = 0; i < n; ++i)
        input += "{\"a\":";
    // The loop below writes 63 levels, and the innermost object after it makes the 64th.
    const int nested = MiniJson::kMaxDepth - 1;
    std::string text;
    for (int i = 0; i < nested; ++i)
        text += "{\"a\":";
    // Thousands of empty keys are read, but a repeated key keeps one member, so the innermost
    // object has just two.
    text += "{\"a\":null,\"\":null}" + std::string(static_cast<size_t>(nested), '}');
    return {"DeepObjectsTerminate", input, Kind::Object, text};
}

class MiniJsonLenient : public ::testing::TestWithParam<LenientCase> {};

TEST_P(MiniJsonLenient, ReadsWhatItCanAndGivesTheLanguageText) {
    const LenientCase& c = GetParam();
    const MiniJson::Value v = MiniJson::Parse(c.input);
    // The kind is checked apart from the text because different values can share one: null and an
    // empty string both give an empty text, and the number 0 reads like the string 0.
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(MiniJson::ToText(v), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MiniJsonLenient,
    ::testing::Values(
        // Objects.
        LenientCase{"DuplicateKeepsTheLaterValue", R"({"a":"x","a":"y"})", Kind::Object, R"({"a":"y"})"},
        LenientCase{"DuplicateKeepsFirstPosition", R"({"a":1,"b":2,"a":3})", Kind::Object,
                    R"({"a":3,"b":2})"},
        LenientCase{"MissingColon", R"({"k" "v", "n" 2})", Kind::Object, R"({"k":"v","n":2})"},
        LenientCase{"MissingCommas", R"({"a":1 "b":2})", Kind::Object, R"({"a":1,"b":2})"},
        LenientCase{"EndsInsideFirstString", R"({"k":"abc)", Kind::Object, R"({"k":"abc"})"},
        LenientCase{"EndsAfterKey", R"({"k")", Kind::Object, R"({"k":null})"},
        LenientCase{"EndsAfterOpen", "{", Kind::Object, "{}"},
        LenientCase{"EmptyObject", " { } ", Kind::Object, "{}"},
        LenientCase{"KeyWithoutQuoteTakesItsFirstCharAsQuote", "{akey\":1}", Kind::Object, R"({"key":1})"},
        LenientCase{"KeyQuoteCanBeMultiByte", "{\xC3\xA7key\":1}", Kind::Object, R"({"key":1})"},
        LenientCase{"UnquotedKeyRunsToEnd", "{a:1}", Kind::Object, R"({":1}":null})"},
        LenientCase{"BraceEndsTheArrayAndTheObject", R"({"a":[1,2}, "b":3})", Kind::Object, R"({"a":[1,2]})"},
        LenientCase{"TrailingGarbageIgnored", R"({"a":1} trailing {"b":2})", Kind::Object, R"({"a":1})"},
        LenientCase{"UnicodeWhitespaceEverywhere",
                    "\xC2\xA0\xE3\x80\x80{\xE2\x80\xA8\"a\"\xE2\x80\x83:\xC2\x85 1\xE1\x9A\x80}",
                    Kind::Object, R"({"a":1})"},
        // Arrays.
        LenientCase{"ArrayEndsAtFirstNonValue", "[1,x 2]", Kind::List, "[1]"},
        LenientCase{"ArrayWithoutCommas", "[1 2 \"x\"]", Kind::List, R"([1,2,"x"])"},
        LenientCase{"DoubleCommaEndsArray", "[1,,2]", Kind::List, "[1]"},
        LenientCase{"ArrayEndsAtEnd", "[1,", Kind::List, "[1]"},
        LenientCase{"EmptyArray", "[]", Kind::List, "[]"},
        LenientCase{"UnclosedArray", "[", Kind::List, "[]"},
        LenientCase{"MixedArray", R"([1,"a",true,null,{"b":[]},-0.5])", Kind::List,
                    R"([1,"a",true,null,{"b":[]},-0.5])"},
        DeepArrays(10000), DeepObjects(10000),
        // Words.
        LenientCase{"True", "true", Kind::Bool, "True"}, LenientCase{"False", " false ", Kind::Bool, "False"},
        LenientCase{"Null", "null", Kind::None, ""},
        LenientCase{"WordsAreCaseSensitive", "True", Kind::None, ""},
        LenientCase{"PartialWordIsNothing", "nul", Kind::None, ""},
        LenientCase{"WordPrefixMatches", "truex", Kind::Bool, "True"},
        LenientCase{"Empty", "", Kind::None, ""}, LenientCase{"OnlyWhitespace", " \t\r\n", Kind::None, ""},
        // Numbers.
        LenientCase{"Integer", "42", Kind::Number, "42"}, LenientCase{"Half", "0.5", Kind::Number, "0.5"},
        LenientCase{"NegativeExponent", "-1.5e-3", Kind::Number, "-0.0015"},
        LenientCase{"PlusExponent", "1.5E+3", Kind::Number, "1500"},
        LenientCase{"LeadingPlusInArray", "[+5]", Kind::List, "[]"},  // '+' does not start a value
        LenientCase{"Big", "1e20", Kind::Number, "1E+20"},
        LenientCase{"Overflow", "1e400", Kind::Number, "Infinity"},
        LenientCase{"NegativeOverflow", "-1e400", Kind::Number, "-Infinity"},
        LenientCase{"Underflow", "1e-400", Kind::Number, "0"},
        LenientCase{"MalformedRunIsZero", "1-2", Kind::Number, "0"},
        LenientCase{"DoubleMinusIsZero", "--1", Kind::Number, "0"},
        LenientCase{"DanglingExponentIsZero", "1e", Kind::Number, "0"},
        LenientCase{"LoneMinusIsZero", "-", Kind::Number, "0"},
        LenientCase{"HexStopsAtX", "0x10", Kind::Number, "0"},
        LenientCase{"NumberStopsAtOtherChars", "[12abc]", Kind::List, "[12]"},
        LenientCase{"NonAsciiDigitReadsAsZero", "\xD9\xA3", Kind::Number, "0"},
        LenientCase{"NonAsciiDigitEndsArray", "[1,\xD9\xA3]", Kind::List, "[1]"},
        // Strings and escapes.
        LenientCase{"TopLevelString", R"("text")", Kind::String, "text"},
        LenientCase{"UnicodeEscape", R"("\u0041")", Kind::String, "A"},
        LenientCase{"UnknownEscapeIsTheCharacter", R"("\q")", Kind::String, "q"},
        LenientCase{"SimpleEscapes", R"("\"\\\/\b\f\n\r\t")", Kind::String, "\"\\/\b\f\n\r\t"},
        LenientCase{"BackslashAtTheVeryEnd", "\"abc\\", Kind::String, "abc\\"},
        LenientCase{"InvalidHexEscape", R"("\u12G4x")", Kind::String, kFffd + "x"},
        LenientCase{"ShortEscapeDropsOnlyTheU", R"("ab\u12")", Kind::String, "ab12"},
        LenientCase{"EscapeAtEnd", "\"\\u", Kind::String, ""},
        // Repaired: the four characters after \u were counted as code points, so an emoji (two
        // 16-bit units) let the escape swallow the closing quote and lose the next member.
        LenientCase{"EscapeCountsAnEmojiAsTwoUnits",
                    "{\"k\":\"\\u\xF0\x9F\x98\x80"
                    "ab\",\"n\":\"x\"}",
                    Kind::Object, "{\"k\":\"" + kFffd + "\",\"n\":\"x\"}"},
        LenientCase{"EscapeCutsAnEmojiInHalf",
                    "\"\\uabc\xF0\x9F\x98\x80"
                    "d\"",
                    Kind::String, kFffd + kFffd + "d"},
        LenientCase{"EmojiLeavesTooFewUnits",
                    "\"\\u\xF0\x9F\x98\x80"
                    "a",
                    Kind::String,
                    "\xF0\x9F\x98\x80"
                    "a"},
        LenientCase{"SurrogatePair", R"("\uD83D\uDE00")", Kind::String, "\xF0\x9F\x98\x80"},
        LenientCase{"LowercaseSurrogatePair", R"("\ud83d\ude00!")", Kind::String, "\xF0\x9F\x98\x80!"},
        LenientCase{"LoneHighSurrogate", R"("\uD83Dx")", Kind::String, kFffd + "x"},
        LenientCase{"LoneLowSurrogate", R"("\uDE00")", Kind::String, kFffd},
        LenientCase{"HighThenNonLowEscape", R"("\uD83D\u0041")", Kind::String, kFffd + "A"},
        LenientCase{"HighHighLow", R"("\uD83D\uD83D\uDE00")", Kind::String, kFffd + "\xF0\x9F\x98\x80"},
        LenientCase{"EscapedNul", R"("a\u0000b")", Kind::String, std::string("a\0b", 3)},
        LenientCase{"RawUtf8Kept", "\"\xC3\xA7\xC4\x9F\"", Kind::String, "\xC3\xA7\xC4\x9F"},
        LenientCase{"InvalidUtf8BecomesReplacement",
                    "\"a\xFF"
                    "b\"",
                    Kind::String, "a" + kFffd + "b"},
        LenientCase{"TruncatedUtf8AtEnd", "\"a\xE2\x82", Kind::String, "a" + kFffd},
        LenientCase{"EscapesInCompactJson", R"(["a\"b\n\u0001"])", Kind::List, R"(["a\"b\n\u0001"])"}),
    [](const auto& info) { return info.param.name; });

// Both inputs give a value of no kind, so the parser's index is what tells an unknown word from a
// real null.
TEST(MiniJson, ParserStopsBeforeWhatItDoesNotRecognise) {
    MiniJson::Parser p("  nope");
    EXPECT_EQ(p.ParseValue().kind, Kind::None);
    // The two spaces are skipped and the index rests on the n, since nope is not a known word.
    EXPECT_EQ(p.index, 2u);
    MiniJson::Parser q("null rest");
    EXPECT_EQ(q.ParseValue().kind, Kind::None);
    // The four letters of null are consumed, and the space after them is left unread.
    EXPECT_EQ(q.index, 4u);
}

TEST(MiniJson, FindLooksUpObjectMembers) {
    const MiniJson::Value v = MiniJson::Parse(R"({"menu.play":"Oyna","n":3})");
    // An assertion that ends the test, because the next line follows the pointer.
    ASSERT_NE(v.Find("menu.play"), nullptr);
    EXPECT_EQ(v.Find("menu.play")->string, "Oyna");
    EXPECT_EQ(v.Find("n")->number, 3.0);
    EXPECT_EQ(v.Find("missing"), nullptr);
    // Find looks up members of objects only. A list gives null, even for a name that looks like a
    // position in it.
    EXPECT_EQ(MiniJson::Parse("[1]").Find("0"), nullptr);
    // Equality goes through the members, so a parsed object equals one built by hand with the same
    // names, values and order.
    EXPECT_EQ(v, MiniJson::Value::MakeObject({{"menu.play", MiniJson::Value::MakeString("Oyna")},
                                              {"n", MiniJson::Value::MakeNumber(3)}}));
}

}  // namespace
