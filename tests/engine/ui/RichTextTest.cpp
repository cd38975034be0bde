/*
 * Feeds markup to RichText::Parse and compares the complete list of styled runs, then checks
 * ParseColor alone. Run builds the expected runs, so a table row reads as a list of pieces with
 * their flags. Tags that are not understood must come back as ordinary text, not disappear or
 * raise an error.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The flags are bold, italic and strike, in that order. Leaving the colour out means the run has
// none of its own, which differs from being white.
TextRun Run(std::string text, bool b = false, bool i = false, bool s = false, std::optional<Color> c = {}) {
    TextRun r;
    r.text = std::move(text);
    r.bold = b;
    r.italic = i;
    r.strike = s;
    r.color = c;
    return r;
}

struct RichCase {
    const char* name;
    const char* markup;
    std::vector<TextRun> runs;
};

class RichTextParseTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParseTest, SplitsIntoStyledRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().runs);
}

const Color kRed(1, 0, 0, 1);
// Hex 80 is 128, so alpha is 128 / 255, about 0.502; 0.5 would not compare equal.
const Color kHalfGreen(0, 1, 0, 128 / 255.0f);

// Styles nest: closing the inner colour brings the outer red back. Rejected tags stay in the same
// run as the text around them, so <u>x</u> yields one run, not three.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParseTest,
    ::testing::Values(
        RichCase{"Plain", "Kapı açık", {Run("Kapı açık")}},
        RichCase{"Bold", "a <b>b</b> c", {Run("a "), Run("b", true), Run(" c")}},
        RichCase{"Nested", "<b>x<i>y</i></b>", {Run("x", true), Run("y", true, true)}},
        RichCase{"Strike", "<s>old</s>new", {Run("old", false, false, true), Run("new")}},
        RichCase{"NamedColour", "<color=red>!</color>", {Run("!", false, false, false, kRed)}},
        RichCase{
            "HexColourWithAlpha", "<color=#00FF0080>g</color>", {Run("g", false, false, false, kHalfGreen)}},
        RichCase{"QuotedColour", "<color=\"#FF0000\">r</color>", {Run("r", false, false, false, kRed)}},
        RichCase{"InnerColourWins",
                 "<color=red><color=#00FF0080>g</color>r</color>",
                 {Run("g", false, false, false, kHalfGreen), Run("r", false, false, false, kRed)}},
        RichCase{"UnknownTagStaysText", "<u>x</u>", {Run("<u>x</u>")}},
        RichCase{"BadColourStaysText", "<color=#12>x</color>", {Run("<color=#12>x</color>")}},
        RichCase{"UnmatchedCloseStaysText", "a</b>", {Run("a</b>")}},
        RichCase{"OpenTagLastsToTheEnd", "<i>tilt", {Run("tilt", false, true)}},
        RichCase{"UnclosedBracket", "3 < 4", {Run("3 < 4")}},
        RichCase{"EmptyTagsLeaveNoRun", "<b></b>x", {Run("x")}}),
    [](const ::testing::TestParamInfo<RichCase>& info) { return std::string(info.param.name); });

TEST(RichTextColorTest, ParsesNamesCaseInsensitivelyAndRejectsJunk) {
    EXPECT_EQ(RichText::ParseColor("RED"), kRed);
    // Six digits leave alpha at 1, and the case of the digits does not matter.
    EXPECT_EQ(RichText::ParseColor("#ff0000"), kRed);
    EXPECT_FALSE(RichText::ParseColor("#GG0000").has_value());
    EXPECT_FALSE(RichText::ParseColor("").has_value());
    // A known name at the start is not enough; the whole word must match.
    EXPECT_FALSE(RichText::ParseColor("reddish").has_value());
}

}  // namespace
