#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "support/UIFixture.h"

using namespace engine;

class TextSizeLimit : public testsupport::UITest {};

// Repaired: a font size of INT32_MAX wrapped round to a 1 px font. Sizes past the largest raster
// size are drawn at that size, never smaller than a sane one.
TEST_F(TextSizeLimit, HugeFontSizesAreClampedNotWrapped) {
    TextRun run;
    run.text = "Kapı";
    const std::vector<TextRun> runs{run};
    TextSettings s;
    s.rect = {0, 0, 1000, 1000};
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.fontSize = 512;
    const float largest = TextLayout::PreferredHeight(runs, s);
    ASSERT_GT(largest, 400.0f);
    for (const int size : {INT_MAX, INT_MAX / 2 + 1, 100000}) {
        s.fontSize = size;
        EXPECT_EQ(TextLayout::PreferredHeight(runs, s), largest) << size;
    }
    s.fontSize = 512;
    s.pixelScale = 1e30f;  // a scale that overflows int once multiplied
    EXPECT_GT(TextLayout::PreferredHeight(runs, s) * 1e30f, 400.0f);
}
