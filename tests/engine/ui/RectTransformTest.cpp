/*
 * Checks how anchors, pivot, offsets, scale and the canvas scale factor combine into a screen
 * rectangle. A table covers single elements on several screen sizes, and the tests after it cover
 * nesting, reparenting, the edge and offset setters and a zero scale. Elements are placed with
 * MakeRect and read back at once through worldRect or GetWorldCorners, with no Step between, so
 * the results must be current without a frame having run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

struct LayoutCase {
    const char* name;
    int screenW, screenH;
    Canvas::ScaleMode mode;
    // Weighs width (0) against height (1) when the canvas scales with the screen; the constant
    // pixel rows leave it at 0.
    float match;
    // The size is the anchor span times the parent's size, plus sizeDelta. StretchedWithMargins
    // gives 1920 - 20 = 1900 by 1080 - 40 = 1040, and centring that leaves margins of 10 and 20.
    // For anchors that coincide, sizeDelta is the size itself.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

class RectLayoutTest : public testsupport::UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, WorldRectFollowsAnchorsPivotAndCanvasScale) {
    const LayoutCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    Canvas* canvas = MakeCanvas();
    // Mode and match are changed on a canvas that already exists, so its scale has to follow them
    // by the time worldRect is read.
    canvas->uiScaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    RectTransform* rt =
        MakeRect("E", *canvas, c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    const Rect r = rt->worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
}

// A half match multiplies the square roots of both ratios. Against the 800x600 reference, 1600x600
// has ratios 2 and 1, so the scale is about 1.414, not the average 1.5.
// RightEdgeStretchedVertically matches height: 720 / 600 = 1.2, so its 50 wide element becomes 60
// and its left edge is (5 + 50) * 1.2 = 66 from the right side of the screen.
const float kRoot2 = std::sqrt(2.0f);
using SM = Canvas::ScaleMode;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RectLayoutTest, ::testing::Values(
    //         name                           screen       mode                    match anchorMin    anchorMax    pivot        position   sizeDelta   expected screen rect
    LayoutCase{"Centred",                     800,  600,  SM::ConstantPixelSize,   0,    {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},    {100, 50},  {350, 275, 100, 50}},
    LayoutCase{"BottomLeftCorner",            800,  600,  SM::ConstantPixelSize,   0,    {0, 0},     {0, 0},     {0, 0},     {10, 20},  {100, 50},  {10, 20, 100, 50}},
    LayoutCase{"TopRightCorner",              1280, 720,  SM::ConstantPixelSize,   0,    {1, 1},     {1, 1},     {1, 1},     {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
    LayoutCase{"StretchedWithMargins",        1920, 1080, SM::ConstantPixelSize,   0,    {0, 0},     {1, 1},     {.5f, .5f}, {0, 0},    {-20, -40}, {10, 20, 1900, 1040}},
    LayoutCase{"TopBar",                      800,  600,  SM::ConstantPixelSize,   0,    {0, 1},     {1, 1},     {.5f, 1},   {0, 0},    {0, 80},    {0, 520, 800, 80}},
    LayoutCase{"ScaledTwiceByWidth",          1600, 1200, SM::ScaleWithScreenSize, 0,    {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},    {100, 50},  {700, 550, 200, 100}},
    LayoutCase{"WideScreenMatchingHeight",    1920, 600,  SM::ScaleWithScreenSize, 1,    {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},    {100, 50},  {910, 275, 100, 50}},
    LayoutCase{"WideScreenMatchingWidth",     1920, 600,  SM::ScaleWithScreenSize, 0,    {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},    {100, 50},  {840, 240, 240, 120}},
    LayoutCase{"HalfwayMatchIsGeometricMean", 1600, 600,  SM::ScaleWithScreenSize, 0.5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},    {100, 50},  {800 - 50 * kRoot2, 300 - 25 * kRoot2, 100 * kRoot2, 50 * kRoot2}},
    LayoutCase{"RightEdgeStretchedVertically", 1280, 720, SM::ScaleWithScreenSize, 1,    {1, 0},     {1, 1},     {1, .5f},   {-5, 0},   {50, -100}, {1280 - 55 * 1.2f, 60, 50 * 1.2f, 720 - 120}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });
// clang-format on

using RectTransformTest = testsupport::UITest;

TEST_F(RectTransformTest, ChildScaleAndNestingCompose) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform* panel = MakeRect("Panel", *canvas, {0, 0}, {400, 200});  // (200,200)-(600,400)
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});                      // (300,250)-(500,350)
    // Anchored and pivoted at the panel's top right, which is (500, 350) once the panel is scaled.
    // The child's 100 units shrink to 50 pixels, so it covers (450, 300) to (500, 350).
    RectTransform* child = MakeRect("Child", *panel, {0, 0}, {100, 100}, {1, 1}, {1, 1}, {1, 1});
    const auto corners = child->GetWorldCorners();
    // Bottom-left, top-left, top-right, bottom-right.
    EXPECT_NEAR(corners[0].x, 450, 1e-3f);
    EXPECT_NEAR(corners[0].y, 300, 1e-3f);
    EXPECT_NEAR(corners[1].y, 350, 1e-3f);
    EXPECT_NEAR(corners[2].x, 500, 1e-3f);
    EXPECT_NEAR(corners[3].y, 300, 1e-3f);
    // The local rectangle is measured from the pivot and ignores scale. With the pivot at the top
    // right it extends 100 units left and down.
    EXPECT_EQ(child->rect(), Rect(-100, -100, 100, 100));
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlacement) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform* a = MakeRect("A", *canvas, {-200, 0}, {200, 200});
    RectTransform* b = MakeRect("B", *canvas, {200, 100}, {300, 100}, {0, 0}, {1, 1});
    // The new parent differs in size, anchors and scale. Without compensation the item's 40x30
    // would show as 80x60 under the factor of 2.
    b->transform().SetLocalScale({2, 2, 1});
    RectTransform* item = MakeRect("Item", *a, {10, 10}, {40, 30});
    // Must be read before the move. A's centre is (200, 300), so the item's is (210, 310) and its
    // rectangle starts at (190, 295).
    const Rect before = item->worldRect();
    item->SetParent(b, true);
    const Rect after = item->worldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.width, before.width, 1e-3f);
    EXPECT_NEAR(after.height, before.height, 1e-3f);
    EXPECT_EQ(&item->transform().parent()->gameObject(), &b->gameObject());
}

TEST_F(RectTransformTest, InsetFromEdgesAndOffsets) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform* rt = MakeRect("E", *canvas);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    // The top edge is 600 - 10 = 590 and the height 50, so y is 540. The second call sets the
    // horizontal axis and must leave the vertical one as it was.
    EXPECT_EQ(rt->worldRect(), Rect(20, 540, 100, 50));
    // Moves only the left edge: the right one stays at 120, so the width falls from 100 to 90.
    // Passing the current y back keeps the bottom edge in place.
    rt->SetOffsetMin({30, rt->offsetMin().y});
    EXPECT_EQ(rt->worldRect(), Rect(30, 540, 90, 50));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    EXPECT_NEAR(rt->worldRect().height, 80, 1e-4f);
}

TEST_F(RectTransformTest, ZeroScaleElementHasNoLocalPointAndIsNeverHit) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("E", *canvas);
    // Zero scale cannot be inverted, so no local point exists for any screen point. The lookup has
    // to return an empty optional, and the hit test has to answer false rather than work with
    // infinities.
    rt->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ScreenToLocal({400, 300}).has_value());
    EXPECT_FALSE(rt->ContainsScreenPoint({400, 300}));
}

}  // namespace
