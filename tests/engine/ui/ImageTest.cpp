/*
 * Checks the geometry of filled images: straight bars, radial fans, and the two extremes of empty
 * and full. Most tests skip the frame loop: they set the fill fields and have the image write its
 * mesh for its own rect, so positions come out in local units around the centre. The bar and
 * radial shapes are driven by tables, with one named case per row. A final test goes through a
 * canvas and a frame to confirm that the partial quad arrives in screen coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class ImageFillTest : public testsupport::UITest {
protected:
    Image* MakeImage(Vec2 size) {
        Canvas* canvas = MakeCanvas();
        // Remembered for Populate, which reads image_ and so needs this call to come first.
        image_ = Add<Image>(MakeRect("Fill", *canvas, {0, 0}, size));
        image_->type = Image::Type::Filled;
        return image_;
    }
    UIMesh Populate() {
        UIMesh mesh;
        MeshContext context;
        // The rect is the one context value set here; the rest keeps its defaults.
        context.rect = image_->rectTransform().rect();
        image_->PopulateMesh(mesh, context);
        return mesh;
    }
    Image* image_ = nullptr;
};

struct BarCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // Given as x, y, width and height. A fill of 0.6 from the right of a 100 wide image starts at
    // 50 - 60 = -10, hence {-10, -50, 60, 100}.
    Rect quad;             // local units, 100x100 centred
    // The texture is cut along with the quad, not squeezed into it: the same 0.6 fill from the
    // right uses u from 0.4 to 1. For v the top edge comes first, so the lower half runs from 0.5
    // to 1.
    float u0, u1, v0, v1;  // texture coordinates of the left/right and top/bottom edges
};

// Takes the parameter interface instead of TestWithParam, because the fixture already brings in
// the test base class.
class BarFillTest : public ImageFillTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarFillTest, QuadCoversTheFilledPartWithMatchingTextureCoordinates) {
    const BarCase& c = GetParam();
    MakeImage({100, 100});
    image_->fillMethod = c.method;
    image_->fillOrigin = c.origin;
    // May lie above 1: the table passes 1.5 and expects the same quad as a full image.
    image_->fillAmount = c.amount;
    const UIMesh mesh = Populate();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Bottom-left, bottom-right, top-right, top-left.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, c.quad.xMin());
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, c.quad.yMin());
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, c.quad.xMax());
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, c.quad.yMax());
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, c.u0);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, c.u1);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.y, c.v0);  // v runs down from the top of the texture
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, c.v1);
}

using FM = Image::FillMethod;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BarFillTest, ::testing::Values(
    //      name                 method          origin amount  quad                     u0     u1     v0     v1
    BarCase{"LeftQuarter",       FM::Horizontal, 0,     0.25f,  {-50, -50, 25, 100},     0,     0.25f, 0,     1},
    BarCase{"LeftFull",          FM::Horizontal, 0,     1.0f,   {-50, -50, 100, 100},    0,     1,     0,     1},
    BarCase{"RightSixty",        FM::Horizontal, 1,     0.6f,   {-10, -50, 60, 100},     0.4f,  1,     0,     1},
    BarCase{"BottomHalf",        FM::Vertical,   0,     0.5f,   {-50, -50, 100, 50},     0,     1,     0.5f,  1},
    BarCase{"TopTenth",          FM::Vertical,   1,     0.1f,   {-50, 40, 100, 10},      0,     1,     0,     0.1f},
    BarCase{"AboveOneIsFull",    FM::Vertical,   0,     1.5f,   {-50, -50, 100, 100},    0,     1,     0,     1}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });
// clang-format on

struct RadialCase {
    const char* name;
    Vec2 size;
    // The side where the fan starts. In the table 0 is the bottom, 1 the right, 2 the top and 3
    // the left.
    int origin;
    bool clockwise;
    // Share of a full turn, so 0.25 is 90 degrees and 0.125 is 45.
    float amount;
    // The start point, each corner passed, and the end point. A fill of 0.125 from the left of a
    // square ends right on a corner, which is then listed once and not twice.
    std::vector<Vec2> rim;  // the fan's outer points in order, after the centre
};

class RadialFillTest : public ImageFillTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, FanRunsFromTheOriginThroughThePassedCorners) {
    const RadialCase& c = GetParam();
    MakeImage(c.size);
    image_->fillMethod = FM::Radial360;
    image_->fillOrigin = c.origin;
    image_->fillClockwise = c.clockwise;
    image_->fillAmount = c.amount;
    const UIMesh mesh = Populate();
    // The extra vertex is the centre, stored first and shared by all triangles of the fan.
    ASSERT_EQ(mesh.vertices.size(), c.rim.size() + 1);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 0);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, 0);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 0.5f);
    for (size_t i = 0; i < c.rim.size(); ++i) {
        EXPECT_NEAR(mesh.vertices[i + 1].position.x, c.rim[i].x, 1e-3f) << "rim point " << i;
        EXPECT_NEAR(mesh.vertices[i + 1].position.y, c.rim[i].y, 1e-3f) << "rim point " << i;
    }
    // Neighbouring rim points form a triangle with the centre, so three points give two triangles
    // and six indices.
    EXPECT_EQ(mesh.indices.size(), (c.rim.size() - 1) * 3);
    // Every triangle is counter-clockwise, whichever way the fill runs.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[t]].position,
                   b = mesh.vertices[mesh.indices[t + 1]].position,
                   d = mesh.vertices[mesh.indices[t + 2]].position;
        // Twice the signed area of the triangle, positive when it turns counter-clockwise. Zero
        // passes too, so a triangle without area is accepted.
        EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.0f);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RadialFillTest, ::testing::Values(
    RadialCase{"BottomClockwiseQuarter",    {100, 100}, 0, true,  0.25f,  {{0, -50}, {-50, -50}, {-50, 0}}},
    RadialCase{"BottomCounterQuarter",      {100, 100}, 0, false, 0.25f,  {{0, -50}, {50, -50}, {50, 0}}},
    RadialCase{"TopClockwiseHalf",          {100, 100}, 2, true,  0.5f,   {{0, 50}, {50, 50}, {50, -50}, {0, -50}}},
    RadialCase{"LeftClockwiseToTheCorner",  {100, 100}, 3, true,  0.125f, {{-50, 0}, {-50, 50}}},
    RadialCase{"WideRightCounterThreeQuarters", {200, 100}, 1, false, 0.75f,
               {{100, 0}, {100, 50}, {-100, 50}, {-100, -50}, {0, -50}}}),
    [](const ::testing::TestParamInfo<RadialCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ImageFillTest, EmptyFillDrawsNothingAndFullRadialIsTheWholeQuad) {
    MakeImage({100, 100});
    image_->fillMethod = FM::Radial360;
    image_->fillAmount = 0;
    EXPECT_TRUE(Populate().vertices.empty());
    image_->fillAmount = 1;
    // A full turn falls back to the plain four-corner quad. A fan would need the centre and more
    // rim points.
    EXPECT_EQ(Populate().vertices.size(), 4u);
}

TEST_F(ImageFillTest, FilledImageReachesTheCanvasDrawList) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto* image = Add<Image>(MakeRect("Bar", *canvas, {0, 0}, {200, 20}));
    image->type = Image::Type::Filled;
    image->fillMethod = FM::Horizontal;
    image->fillAmount = 0.5f;
    image->color = Color(1, 0, 0, 1);
    Step();
    const auto& v = canvas->drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The bar is 200 by 20 around (400, 300), so it starts at x 300 and y 290. Half filled, its
    // right edge is at 400 instead of 500.
    EXPECT_FLOAT_EQ(v[0].position.x, 300);
    EXPECT_FLOAT_EQ(v[1].position.x, 400);
    EXPECT_FLOAT_EQ(v[0].position.y, 290);
    EXPECT_EQ(v[0].color, Color(1, 0, 0, 1));
}

}  // namespace
