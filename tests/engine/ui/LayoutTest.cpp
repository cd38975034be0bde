/*
 * Builds small trees of layout groups, layout elements, fitters and labels, runs a layout pass and
 * compares the resulting rectangles with sums worked out by hand. SetUp gives each test a canvas
 * at constant pixel size, so layout units equal screen pixels. The pass is run either directly
 * through LayoutRebuilder or by Step, which lets the canvas do it as part of a frame; sizes are
 * meaningful only after one of the two.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class LayoutTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas_ = MakeCanvas();
        canvas_->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    // Screen rect relative to the group's top-left corner (x right, y down), for readable numbers.
    Rect FromTopLeft(const RectTransform& group, const RectTransform& child) {
        // World rectangles have y pointing up, so the distance from the top is the difference of
        // the two top edges. A 300x400 group centred on the 800x600 screen has its top at 500; a
        // child whose top is at 495 gets y = 5.
        const Rect g = group.worldRect(), c = child.worldRect();
        return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFixedSizeChildrenWithPaddingAndSpacing) {
    RectTransform* group = MakeRect("List", *canvas_, {0, 0}, {300, 400});
    auto* vlg = Add<VerticalLayoutGroup>(group);
    // Order is left, right, top, bottom: the inner width is 300 - 10 - 20 = 270 and the first
    // child starts 5 below the top.
    vlg->padding = {10, 20, 5, 0};
    vlg->spacing = 8;
    // With control and expansion both off, children keep their own sizes and the group only places
    // them.
    vlg->childControlWidth = vlg->childControlHeight = false;
    vlg->childForceExpandWidth = vlg->childForceExpandHeight = false;
    vlg->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = MakeRect("A", *group, {0, 0}, {100, 40});
    RectTransform* b = MakeRect("B", *group, {0, 0}, {200, 60});
    RectTransform* hidden = MakeRect("Hidden", *group, {0, 0}, {50, 50});
    // An inactive child takes neither height nor spacing. If it counted, C would start 58 lower,
    // at 179 instead of 121.
    hidden->gameObject().SetActive(false);
    RectTransform* c = MakeRect("C", *group, {0, 0}, {50, 20});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    // Inner width 270 from x = 10; children centred in it.
    EXPECT_EQ(FromTopLeft(*group, *a), Rect(95, 5, 100, 40));
    // x = 10 + (270 - 200) / 2 = 45 and y = 5 + 40 + 8 = 53.
    EXPECT_EQ(FromTopLeft(*group, *b), Rect(45, 53, 200, 60));
    EXPECT_EQ(FromTopLeft(*group, *c), Rect(120, 121, 50, 20));
    EXPECT_FLOAT_EQ(vlg->preferredHeight(), 5 + 40 + 8 + 60 + 8 + 20);
    // Across the stacking direction the widest child decides, here B with 200, plus the side
    // padding.
    EXPECT_FLOAT_EQ(vlg->preferredWidth(), 10 + 200 + 20);
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpareSpaceByFlexibility) {
    RectTransform* group = MakeRect("Row", *canvas_, {0, 0}, {400, 50});
    auto* hlg = Add<HorizontalLayoutGroup>(group);
    hlg->spacing = 10;
    // With expansion on, Fixed would also take part of the spare width, as the plain children in
    // ForceExpandSplitsHeightEvenly do.
    hlg->childForceExpandWidth = false;
    RectTransform* fixed = MakeRect("Fixed", *group);
    auto* fe = Add<LayoutElement>(fixed);
    fe->preferredWidthValue = 100;
    RectTransform* one = MakeRect("One", *group);
    Add<LayoutElement>(one)->flexibleWidthValue = 1;
    RectTransform* three = MakeRect("Three", *group);
    Add<LayoutElement>(three)->flexibleWidthValue = 3;
    Step();  // the canvas lays out its layout roots before drawing
    // 400 - 100 - 2 * 10 = 280 spare, shared 1 : 3.
    EXPECT_EQ(FromTopLeft(*group, *fixed), Rect(0, 0, 100, 50));
    // One gets 280 / 4 = 70 and Three gets 210. One starts at 100 + 10 = 110, Three at 110 + 70 +
    // 10 = 190.
    EXPECT_EQ(FromTopLeft(*group, *one), Rect(110, 0, 70, 50));
    EXPECT_EQ(FromTopLeft(*group, *three), Rect(190, 0, 210, 50));
}

TEST_F(LayoutTest, ForceExpandSplitsHeightEvenly) {
    RectTransform* group = MakeRect("Column", *canvas_, {0, 0}, {100, 300});
    // The group's default settings are what is under test: the children have no preferred size, so
    // each takes 300 / 3 = 100 of the height and the full width.
    auto* vlg = Add<VerticalLayoutGroup>(group);
    (void)vlg;
    RectTransform* a = MakeRect("A", *group);
    RectTransform* b = MakeRect("B", *group);
    RectTransform* c = MakeRect("C", *group);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    EXPECT_EQ(FromTopLeft(*group, *a), Rect(0, 0, 100, 100));
    EXPECT_EQ(FromTopLeft(*group, *b), Rect(0, 100, 100, 100));
    EXPECT_EQ(FromTopLeft(*group, *c), Rect(0, 200, 100, 100));
}

TEST_F(LayoutTest, FitterSizesARowOfLabelsToTheirText) {
    RectTransform* row = MakeRect("Row", *canvas_, {0, 0}, {10, 10});
    auto* hlg = Add<HorizontalLayoutGroup>(row);
    hlg->padding = {4, 6, 2, 2};
    hlg->spacing = 5;
    hlg->childForceExpandWidth = hlg->childForceExpandHeight = false;
    // The fitter shares the row's object, so it resizes the row to what the layout group on it
    // reports as preferred. The starting 10x10 must not survive.
    auto* fitter = Add<ContentSizeFitter>(row);
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* first = Add<Text>(MakeRect("First", *row));
    first->text = "Ayarlar";
    auto* second = Add<Text>(MakeRect("Second", *row));
    second->text = "Işık";
    second->fontSize = 28;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    const float w1 = first->preferredWidth(), w2 = second->preferredWidth();
    // Rules out labels that measure as nothing, with which the sums below could still agree.
    EXPECT_GT(w1, 30);
    EXPECT_NEAR(row->rect().width, 4 + w1 + 5 + w2 + 6, 1e-3f);
    // Height follows the tallest label, the one at font size 28, not the sum of both.
    EXPECT_NEAR(row->rect().height, 2 + second->preferredHeight() + 2, 1e-3f);
    EXPECT_NEAR(first->rectTransform().rect().width, w1, 1e-3f);
}

TEST_F(LayoutTest, IgnoredElementsKeepTheirPlace) {
    RectTransform* group = MakeRect("Column", *canvas_, {0, 0}, {100, 200});
    Add<VerticalLayoutGroup>(group);
    RectTransform* badge = MakeRect("Badge", *group, {30, 30}, {20, 20});
    Add<LayoutElement>(badge)->ignoreLayout = true;
    RectTransform* body = MakeRect("Body", *group);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    EXPECT_EQ(badge->anchoredPosition, Vec2(30, 30));
    // The badge takes no share. If it were counted, the two would split the height and the body
    // would get 100.
    EXPECT_EQ(FromTopLeft(*group, *body), Rect(0, 0, 100, 200));
}

TEST_F(LayoutTest, LabelWrapsToItsWidthForItsPreferredHeight) {
    RectTransform* rt = MakeRect("Label", *canvas_, {0, 0}, {80, 10});
    auto* t = Add<Text>(rt);
    t->text = "bir iki üç dört beş altı yedi";
    auto* fitter = Add<ContentSizeFitter>(rt);
    // Only the height is fitted, so the width stays 80 and the text wraps to it. The preferred
    // height therefore depends on the width being settled first.
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    EXPECT_GE(t->Layout().totalLineCount, 3);
    // totalLineCount includes lines dropped for lack of height, while lines holds those kept. They
    // match only if the fitted height, no longer the initial 10, has room for the whole text.
    EXPECT_EQ(t->Layout().lines.size(), static_cast<size_t>(t->Layout().totalLineCount))
        << "nothing truncated";
    EXPECT_NEAR(rt->rect().height, t->preferredHeight(), 1e-3f);
}

}  // namespace
