/*
 * Checks text from the font up: the Font itself, then TextLayout, which turns styled runs into
 * lines and glyph quads, and last the Text component, which draws them through a canvas. Expected
 * positions are mostly derived from the font's own metrics instead of fixed pixel numbers. Layout
 * uses y pointing up from the bottom of the rectangle, so earlier lines have larger y values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/CaseName.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// One run with no styling, for tests where only wrapping or placement matters.
std::vector<TextRun> Plain(const std::string& s) {
    TextRun r;
    r.text = s;
    return {r};
}

TextSettings Settings(float width, float height, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    // The rectangle starts at (0, 0), so quad positions can be read as distances from its left and
    // bottom edges.
    s.rect = {0, 0, width, height};
    return s;
}

std::string Trimmed(std::string s) {
    // A wrapped line may keep the space it broke at, which would spoil comparisons with the bare
    // words. The empty check has to come first, as back() needs at least one character.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines)
        out.push_back(Trimmed(l.text));
    return out;
}

class TextLayoutTest : public testsupport::UITest {};

TEST_F(TextLayoutTest, FontsComeFromTheBuildContent) {
    // Stops at once if the font is absent, because Font::Get can return null and the lines below
    // dereference its result.
    ASSERT_TRUE(Font::Exists("Fonts/DejaVuSans.ttf"));
    ASSERT_TRUE(Font::Exists("Fonts/DejaVuSans-Bold.ttf"));
    Font* f = Font::Get("Fonts/DejaVuSans.ttf", 20);
    ASSERT_NE(f, nullptr);
    EXPECT_GT(f->ascent(), 10);
    EXPECT_GT(f->lineSkip(), f->ascent());
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    // The width is measured, with 2 units to spare, so that exactly "three four" fits. The two
    // assertions after it confirm that the first line must break after "two"; otherwise the
    // expected split would prove nothing.
    const float width = TextLayout::PreferredWidth(Plain("three four"), Settings(1000, 100)) + 2;
    ASSERT_LT(TextLayout::PreferredWidth(Plain("one two"), Settings(1000, 100)), width);
    ASSERT_GT(TextLayout::PreferredWidth(Plain("one two three"), Settings(1000, 100)), width);
    const TextLayoutResult r = TextLayout::Build(Plain("one two three four five"), Settings(width, 1000));
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"one two", "three four", "five"}));
    for (const TextLine& l : r.lines)
        EXPECT_LE(l.width, width);
}

TEST_F(TextLayoutTest, BreaksInsideAWordLongerThanTheLine) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    const TextLayoutResult r = TextLayout::Build(Plain(word), Settings(60, 1000));
    ASSERT_GT(r.lines.size(), 2u);
    std::string joined;
    for (const TextLine& l : r.lines) {
        // A word too long for the line must still put at least one character on each line.
        EXPECT_FALSE(l.text.empty());
        EXPECT_LE(l.width, 60.5f);
        joined += l.text;
    }
    // The pieces are joined untrimmed, so a letter lost or repeated at a break shows up here.
    EXPECT_EQ(joined, word);
}

TEST_F(TextLayoutTest, NewlinesBreakAndOverflowDoesNotWrap) {
    // Ten units is narrower than either line. With overflow on, only the newline may break the
    // text, and the reported width exceeds the rectangle.
    TextSettings s = Settings(10, 1000);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayoutResult r = TextLayout::Build(Plain("first line\nsecond"), s);
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"first line", "second"}));
    EXPECT_GT(r.width, 10);
}

TEST_F(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
    Font* f = Font::Get("Fonts/DejaVuSans.ttf", 20);
    // The last line needs only its own height, not a full line step: n lines take (n - 1) *
    // lineSkip + height. The extra unit absorbs rounding and is far too little for a third line.
    const float twoLines = f->lineSkip() + f->height();
    TextSettings s = Settings(1000, twoLines + 1);
    const TextLayoutResult r = TextLayout::Build(Plain("1\n2\n3\n4"), s);
    // The count covers the whole text even though only two lines are kept, so callers can tell
    // that something was cut.
    EXPECT_EQ(r.totalLineCount, 4);
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"1", "2"}));
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(Plain("1\n2\n3\n4"), s).lines.size(), 4u);
    // Line spacing moves the second line down by the font's line distance times the factor.
    s.lineSpacing = 2;
    const TextLayoutResult spaced = TextLayout::Build(Plain("1\n2"), s);
    const float y0 = spaced.quads[spaced.lines[0].firstQuad].local.yMax();
    const float y1 = spaced.quads[spaced.lines[1].firstQuad].local.yMax();
    // Both lines hold a single digit of similar height, so the difference between their tops is
    // the line step. One unit of tolerance covers glyph rounding.
    EXPECT_NEAR(y0 - y1, 2 * f->lineSkip(), 1.0f);
}

struct AlignCase {
    const char* name;
    TextAnchor anchor;
    float expectedLeft;    // 0 left, 0.5 centre, 1 right: where the line sits in the spare width
    float expectedBottom;  // 0 bottom, 0.5 middle, 1 top: where the block sits in the spare height
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, LinesSitWhereTheAnchorSays) {
    const AlignCase& c = GetParam();
    TextSettings s = Settings(400, 200);
    s.alignment = c.anchor;
    const TextLayoutResult r = TextLayout::Build(Plain("HH"), s);
    // Two glyphs and no space, so quads 0 and 1 are the line's left and right ends.
    ASSERT_EQ(r.quads.size(), 2u);
    const float left = r.quads[0].local.xMin(), right = r.quads[1].local.xMax();
    const float spareX = 400 - (right - left);
    // The quads are measured by their ink, which starts a little inside the glyph's advance, hence
    // the 3 units of tolerance.
    EXPECT_NEAR(left, spareX * c.expectedLeft, 3.0f);
    Font* f = Font::Get("Fonts/DejaVuSans.ttf", 20);
    // Top of the one-line block, measured from the bottom. For a font height of 24, the middle
    // gives 24 + 176 * 0.5 = 112, the bottom 24 and the top 200.
    const float blockTop = f->height() + (200 - f->height()) * c.expectedBottom;
    // The baseline is rounded to a whole pixel, so the check below allows just over half a pixel.
    const float baseline = std::round(blockTop - f->ascent());
    EXPECT_NEAR(r.quads[0].local.yMax(), baseline + f->GetGlyph(U'H').top, 0.51f);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 1},
                                           AlignCase{"UpperCenter", TextAnchor::UpperCenter, 0.5f, 1},
                                           AlignCase{"MiddleRight", TextAnchor::MiddleRight, 1, 0.5f},
                                           AlignCase{"LowerLeft", TextAnchor::LowerLeft, 0, 0},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 1, 0}),
                         testsupport::CaseName());

TEST_F(TextLayoutTest, TurkishLettersEachGetTheirOwnGlyph) {
    const std::string label = "Ayarlar — Işık İiIı ğüşöç";
    const TextLayoutResult r = TextLayout::Build(Plain(label), Settings(2000, 100));
    size_t visible = 0;
    // Decode moves pos past each character, so the loop needs no step of its own. It counts
    // characters, not bytes: "Işık" is 6 bytes but 4 glyphs. Spaces are skipped because they
    // produce no quad.
    for (size_t pos = 0; pos < label.size();)
        if (Utf8::Decode(label, pos) != U' ') ++visible;
    EXPECT_EQ(r.quads.size(), visible);
    Font* f = Font::Get("Fonts/DejaVuSans.ttf", 20);
    const Font::Glyph dotted = f->GetGlyph(U'İ'), plainI = f->GetGlyph(U'I');
    const Font::Glyph dotless = f->GetGlyph(U'ı'), plaini = f->GetGlyph(U'i');
    EXPECT_GT(dotted.height, plainI.height) << "the dot above the capital";
    EXPECT_LT(dotless.height, plaini.height) << "no dot on the small letter";
}

TEST_F(TextLayoutTest, RichRunsPickFacesColoursAndStrikeLines) {
    const std::vector<TextRun> runs = RichText::Parse("a<b>b</b><i>c</i><color=red>d</color><s>ee</s>");
    const TextLayoutResult r = TextLayout::Build(runs, Settings(1000, 100));
    // Letter quads come in reading order, with the strike line after them, so indices 0 to 5 are
    // a, b, c, d, e, e and the last quad is the line.
    ASSERT_EQ(r.quads.size(), 7u);  // a b c d e e and one strike line
    Font* regular = Font::Get("Fonts/DejaVuSans.ttf", 20);
    // Bold and italic are asked for by style on the regular font's path and come back as separate
    // Font objects, bold with an atlas of its own.
    Font* bold = Font::Get("Fonts/DejaVuSans.ttf", 20, FontStyle::Bold);
    Font* italic = Font::Get("Fonts/DejaVuSans.ttf", 20, FontStyle::Italic);
    EXPECT_EQ(r.quads[0].font, regular);
    EXPECT_EQ(r.quads[1].font, bold);
    EXPECT_EQ(r.quads[2].font, italic);
    EXPECT_NE(bold->atlas(), regular->atlas());
    EXPECT_EQ(r.quads[3].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(r.quads[3].hasRunColor);
    // Without a run colour the quad stays white, and the component's colour can still apply.
    EXPECT_EQ(r.quads[0].color, Color::White());
    const TextQuad& strike = r.quads.back();
    // The line is drawn from a solid texel in the atlas, so it needs no texture of its own. It
    // must reach from the first e to the second.
    EXPECT_EQ(strike.texelX, Font::kSolidTexel);
    EXPECT_NEAR(strike.local.xMin(), r.quads[4].local.xMin(), 2.5f);
    EXPECT_NEAR(strike.local.xMax(), r.quads[5].local.xMax(), 2.5f);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtScreenSizeAndLaidOutInCanvasUnits) {
    TextSettings s = Settings(1000, 100);
    const float atOne = TextLayout::PreferredWidth(Plain("Kapı"), s);
    s.pixelScale = 2;
    const float atTwo = TextLayout::PreferredWidth(Plain("Kapı"), s);
    // At scale 2 the glyphs are rasterised twice as large and measured back in canvas units, so
    // the width should barely change. The tolerance covers rounding of glyph advances.
    EXPECT_NEAR(atTwo, atOne, 1.5f);
    const TextLayoutResult r = TextLayout::Build(Plain("K"), s);
    ASSERT_EQ(r.quads.size(), 1u);
    // The bitmap has twice as many texels as the quad has units, one texel per screen pixel.
    EXPECT_NEAR(static_cast<float>(r.quads[0].texelHeight), r.quads[0].local.height * 2, 1e-3f);
}

class TextComponentTest : public testsupport::UITest {};

TEST_F(TextComponentTest, MissingFontLogsOnceAndDrawsNothing) {
    // Capturing starts before the labels exist, so an error logged while they are created would be
    // counted too.
    LogCapture capture;
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 2; ++i) {
        auto* t = Add<Text>(MakeRect("Label" + std::to_string(i), *canvas, {0, 0}, {300, 50}));
        t->font = "Fonts/NoSuchFont.ttf";
        t->text = "Merhaba";
    }
    Step(3);
    // Two labels over three frames ask for the same missing font. The error is reported once for
    // the path, not per label or per frame.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("[Font] font not found: Fonts/NoSuchFont.ttf"));
    EXPECT_TRUE(canvas->drawList().vertices().empty());
}

TEST_F(TextComponentTest, LabelDrawsAlphaOnlyGlyphsFromTheAtlasInItsColour) {
    Canvas* canvas = MakeCanvas();
    auto* t = Add<Text>(MakeRect("Label", *canvas, {0, 0}, {300, 50}));
    t->text = "Işık";
    t->fontSize = 24;
    t->color = Color(0.2f, 0.4f, 0.6f, 1);
    Step();
    const DrawList2D& list = canvas->drawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(list.commands()[0].alphaOnly);
    // Matches the size 24 atlas because the canvas scale is 1 here; at another scale the glyphs
    // would be rasterised at a different size.
    EXPECT_EQ(list.commands()[0].texture, Font::Get("Fonts/DejaVuSans.ttf", 24)->atlas());
    // Four glyphs with four vertices each, all in one command because they share an atlas.
    EXPECT_EQ(list.vertices().size(), 16u);
    EXPECT_EQ(list.vertices()[0].color, Color(0.2f, 0.4f, 0.6f, 1));
    // Every glyph lies inside the label's screen rectangle.
    const Rect r = t->rectTransform().worldRect();
    for (const Vertex2D& v : list.vertices()) {
        EXPECT_GE(v.position.x, r.xMin() - 1);
        EXPECT_LE(v.position.x, r.xMax() + 1);
        EXPECT_GE(v.position.y, r.yMin() - 1);
        EXPECT_LE(v.position.y, r.yMax() + 1);
    }
}

}  // namespace
