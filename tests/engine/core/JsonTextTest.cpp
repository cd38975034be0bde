/*
 * Checks how JsonText parses text and how it converts and shows single values. Two tables drive
 * most of it: parse rows must give either a tree and an empty error or no tree and an error that
 * starts with the file name, and integer rows are held to the 32-bit bounds. Plain tests cover the
 * ordered parse, the float conversion and the short display form. Two helpers build the deep
 * inputs, and the tests share no changing state, so they can run in any order.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaseName.h"

using engine::JsonText;

namespace {

// Nested(2, '[', ']') gives [[]]. With the default empty `inner` the innermost pair holds nothing,
// which is valid for arrays.
std::string Nested(int depth, char open, char close, const std::string& inner = "") {
    return std::string(static_cast<size_t>(depth), open) + inner +
           std::string(static_cast<size_t>(depth), close);
}

std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text += std::string(static_cast<size_t>(depth), '}');
    return text;
}

struct ParseCase {
    std::string name;
    std::string text;
    bool comments;
    std::string errorFragment;  // empty: must parse
};

class JsonTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonTextParse, GivesTheTreeOrAClearError) {
    const ParseCase& c = GetParam();
    std::string error;
    // Failure is reported by an empty result together with `error`; an exception leaving this call
    // would fail the row.
    const auto json = JsonText::Parse(c.text, "Scenes/Test.json", error, {.comments = c.comments});
    if (c.errorFragment.empty()) {
        EXPECT_TRUE(json.has_value()) << error;
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_FALSE(json.has_value());
        EXPECT_EQ(error.rfind("Scenes/Test.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    }
}

// The first two rows pin the limit from both sides: 256 arrays parse, and the 257th bracket is
// refused at column 257, counted from 1. Brackets count only as structure: the string row holds
// 1000 of them and an escaped quote that must not end the string. An error row needs a non-empty
// fragment, since an empty one means success.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonTextParse,
    ::testing::Values(
        ParseCase{"ArraysAtTheLimit", Nested(JsonText::kMaxDepth, '[', ']'), false, ""},
        ParseCase{"ArraysOneBeyond", Nested(JsonText::kMaxDepth + 1, '[', ']'), false,
                  "nested deeper than 256 levels at line 1, column 257 (byte 257)"},
        ParseCase{"HundredThousandArrays", Nested(100000, '[', ']'), false, "nested deeper than 256 levels"},
        ParseCase{"HundredThousandObjects", NestedObjects(100000), false, "nested deeper than 256 levels"},
        ParseCase{"UnclosedDeepArrays", std::string(100000, '['), false, "nested deeper than 256 levels"},
        ParseCase{"BracketsInStringsDoNotCount", "[\"" + std::string(1000, '[') + "\\\"\"]", false, ""},
        ParseCase{"BracketsInCommentsDoNotCount", "// " + std::string(1000, '[') + "\n/* {{{{ */ [1]", true,
                  ""},
        ParseCase{"NumberOutOfRange", "{\"time\": 1e999}", false, "number overflow"},
        ParseCase{"NegativeNumberOutOfRange", "[-1e999]", false, "number overflow"},
        ParseCase{"Truncated", "{\"objects\": [{\"name\": \"Do", false, "parse error at line 1"},
        ParseCase{"SecondLineError", "{\n  \"a\": tru\n}", false, "parse error at line 2"},
        ParseCase{"CommentsRefusedWhenNotAsked", "// x\n[1]", false, "parse error"},
        ParseCase{"Empty", "", false, "parse error"}),
    testsupport::CaseName());

TEST(JsonText, OrderedParseKeepsMemberOrderAndTheSameCap) {
    std::string error;
    // "b" stands before "a" on purpose: the default nlohmann::json object sorts its keys, so only
    // an order-keeping tree dumps them this way round.
    const auto ordered = JsonText::ParseOrdered(R"({"b": 1, "a": 2})", "x", error);
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"b":1,"a":2})");
    EXPECT_FALSE(JsonText::ParseOrdered(Nested(300, '[', ']'), "x", error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos);
}

// `value` is compared only when a number came back, so the 0 in the refused rows is a filler.
struct IntegerCase {
    std::string name;
    std::string json;
    bool accepted;
    int64_t value;
};

class JsonTextInteger : public ::testing::TestWithParam<IntegerCase> {};

// A 32-bit field given 4294967296 must refuse it, not read it as 0.
TEST_P(JsonTextInteger, TakesOnlyWholeNumbersInRange) {
    const IntegerCase& c = GetParam();
    // Both bounds belong to the range: the rows for INT32_MIN and INT32_MAX are accepted, and the
    // number just below the minimum is refused.
    const auto got = JsonText::IntegerIn(nlohmann::json::parse(c.json), INT32_MIN, INT32_MAX);
    ASSERT_EQ(got.has_value(), c.accepted);
    if (got) {
        EXPECT_EQ(*got, c.value);
    }
}

// 18446744073709551615 is 2^64 - 1. Read as a signed 64-bit number it would be -1, which lies
// inside the range, so it has to be refused before any such conversion. Fractions are not rounded,
// and true does not count as 1.
INSTANTIATE_TEST_SUITE_P(Table, JsonTextInteger,
                         ::testing::Values(IntegerCase{"Plain", "7", true, 7},
                                           IntegerCase{"Negative", "-2147483648", true, INT32_MIN},
                                           IntegerCase{"Largest", "2147483647", true, INT32_MAX},
                                           IntegerCase{"TwoToThe32", "4294967296", false, 0},
                                           IntegerCase{"TwoToThe32PlusOne", "4294967297", false, 0},
                                           IntegerCase{"Unsigned64", "18446744073709551615", false, 0},
                                           IntegerCase{"BelowRange", "-2147483649", false, 0},
                                           IntegerCase{"Fraction", "1.5", false, 0},
                                           IntegerCase{"String", "\"3\"", false, 0},
                                           IntegerCase{"Bool", "true", false, 0},
                                           IntegerCase{"Null", "null", false, 0}),
                         testsupport::CaseName());

TEST(JsonText, FiniteFloatRefusesWhatWouldBecomeInfinite) {
    // 3e38 is still below the largest float (about 3.4e38), while 1e39 is above it. Lost precision
    // is accepted: 4294967297 has no exact float, and the expected literal rounds in the same way.
    // Strings and booleans are not numbers, even when they look like 1.
    EXPECT_EQ(JsonText::FiniteFloat(nlohmann::json(3e38)), 3e38f);
    EXPECT_EQ(JsonText::FiniteFloat(nlohmann::json(-0.25)), -0.25f);
    EXPECT_EQ(JsonText::FiniteFloat(nlohmann::json(4294967297u)), 4294967297.0f);
    EXPECT_FALSE(JsonText::FiniteFloat(nlohmann::json(1e39)));
    EXPECT_FALSE(JsonText::FiniteFloat(nlohmann::json(-1e39)));
    EXPECT_FALSE(JsonText::FiniteFloat(nlohmann::json("1")));
    EXPECT_FALSE(JsonText::FiniteFloat(nlohmann::json(true)));
}

TEST(JsonText, BriefShowsContainersBySizeAndCutsLongValues) {
    EXPECT_EQ(JsonText::Brief(nlohmann::json::parse("[[1], 2, 3]")), "[... 3 items]");
    EXPECT_EQ(JsonText::Brief(nlohmann::json::parse(R"({"a": {"b": 1}})")), "{... 1 members}");
    EXPECT_EQ(JsonText::Brief(nlohmann::json(1.5)), "1.5");
    // The limit counts the opening quote: 10 characters are kept, the quote and nine x, and the
    // dots come on top of that.
    EXPECT_EQ(JsonText::Brief(nlohmann::json(std::string(200, 'x')), 10), "\"xxxxxxxxx...");
}

}  // namespace
