/*
 * Checks ShapeDistance against distances worked out by hand. Small builders fill in a SpriteShape
 * for each kind, a parameterised table pairs such shapes with a query point and the expected
 * signed distance, and a separate test covers copies repeated around a pivot.
 */
#include "tools/spritesynth/ShapeDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

SpriteShape Circle(SpritePoint c, double r) {
    SpriteShape s;
    s.kind = SpriteShapeKind::Circle;
    s.center = c;
    s.radius = r;
    return s;
}

// The radius runs to the middle of the band: radius 20 with thickness 4 covers 18 to 22 from the
// centre, which is why the hole's centre is 18 away from it.
SpriteShape Ring(SpritePoint c, double r, double thickness) {
    SpriteShape s = Circle(c, r);
    s.kind = SpriteShapeKind::Ring;
    s.thickness = thickness;
    return s;
}

// The size is the full width and height, so a 40 by 20 rectangle reaches 20 and 10 from its
// centre. Rotation is in degrees.
SpriteShape Rect(SpritePoint c, SpritePoint size, double corner = 0, double rotation = 0) {
    SpriteShape s;
    s.kind = SpriteShapeKind::Rect;
    s.center = c;
    s.size = size;
    s.cornerRadius = corner;
    s.rotation = rotation;
    return s;
}

// Serves capsules and polylines alike; the radius is the half width around the spine, so it is
// subtracted from the distance to the nearest segment.
SpriteShape Stroke(SpriteShapeKind kind, std::vector<SpritePoint> points, double r) {
    SpriteShape s;
    s.kind = kind;
    s.points = std::move(points);
    s.radius = r;
    return s;
}

SpriteShape Polygon(std::vector<SpritePoint> points) {
    SpriteShape s;
    s.kind = SpriteShapeKind::Polygon;
    s.points = std::move(points);
    return s;
}

struct DistanceCase {
    std::string name;
    SpriteShape shape;
    SpritePoint at;
    double expected;
};

class ShapeDistanceTable : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShapeDistanceTable, IsNegativeInsideZeroOnTheOutlineAndTheGapOutside) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(ShapeDistance(c.shape, c.at), c.expected, 1e-9);
}

// The same square is listed in both directions, because the sign must not depend on the order of
// the points. Clockwise here is as seen with y pointing down.
const std::vector<SpritePoint> kSquareClockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<SpritePoint> kSquareCounterClockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
// An L: the notch at the top right, (5..10, 0..5), is outside.
const std::vector<SpritePoint> kEll = {{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 10}, {0, 10}};

// Some rows worked through: (73, 64) is 3 and 4 past the corner (70, 60), so 5 away. With corner
// radius 5 the arc is centred on (65, 55), and (70, 60) lies sqrt(50) from it, less 5. The point
// (13, 5) is 3 from the polyline's second segment, less its radius of 1. Row names become test
// names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDistanceTable,
    ::testing::Values(
        DistanceCase{"CircleCentre", Circle({50, 50}, 20), {50, 50}, -20},
        DistanceCase{"CircleOutline", Circle({50, 50}, 20), {70, 50}, 0},
        DistanceCase{"CircleOutside", Circle({50, 50}, 20), {50, 85}, 15},
        DistanceCase{"RingHole", Ring({50, 50}, 20, 4), {50, 50}, 18},
        DistanceCase{"RingBandMiddle", Ring({50, 50}, 20, 4), {30, 50}, -2},
        DistanceCase{"RingOutside", Ring({50, 50}, 20, 4), {50, 80}, 8},
        DistanceCase{"RectInside", Rect({50, 50}, {40, 20}), {50, 50}, -10},
        DistanceCase{"RectBesideLongSide", Rect({50, 50}, {40, 20}), {50, 65}, 5},
        DistanceCase{"RectOffCornerDiagonally", Rect({50, 50}, {40, 20}), {73, 64}, 5},
        DistanceCase{
            "RoundedRectCornerIsCutBack", Rect({50, 50}, {40, 20}, 5), {70, 60}, std::sqrt(50.0) - 5},
        DistanceCase{"RoundedRectStraightSideUnchanged", Rect({50, 50}, {40, 20}, 5), {50, 62}, 2},
        DistanceCase{"RectTurnedAQuarterSwapsItsSides", Rect({50, 50}, {40, 20}, 0, 90), {50, 75}, 5},
        DistanceCase{
            "CapsuleAlongItsSpine", Stroke(SpriteShapeKind::Capsule, {{20, 50}, {80, 50}}, 5), {50, 53}, -2},
        DistanceCase{
            "CapsulePastItsEnd", Stroke(SpriteShapeKind::Capsule, {{20, 50}, {80, 50}}, 5), {90, 50}, 5},
        DistanceCase{"PolylineNearestOfItsSegments",
                     Stroke(SpriteShapeKind::Polyline, {{0, 0}, {10, 0}, {10, 10}}, 1),
                     {13, 5},
                     2},
        DistanceCase{"PolygonInsideClockwise", Polygon(kSquareClockwise), {5, 3}, -3},
        DistanceCase{"PolygonInsideCounterClockwise", Polygon(kSquareCounterClockwise), {5, 3}, -3},
        DistanceCase{"PolygonOutside", Polygon(kSquareClockwise), {14, 5}, 4},
        DistanceCase{"ConcavePolygonNotchIsOutside", Polygon(kEll), {6, 2}, 1},
        DistanceCase{"ConcavePolygonArmIsInside", Polygon(kEll), {2, 2}, -2}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

TEST(ShapeDistance, RepeatedCopiesTurnEvenlyAboutThePivot) {
    // A small disc above the pivot, four copies: right, below and left of it too.
    SpriteShape tooth = Circle({50, 20}, 4);
    tooth.repeatCount = 4;
    tooth.repeatPivot = {50, 50};
    EXPECT_NEAR(ShapeDistance(tooth, {50, 20}), -4, 1e-9);
    EXPECT_NEAR(ShapeDistance(tooth, {80, 50}), -4, 1e-9);
    EXPECT_NEAR(ShapeDistance(tooth, {50, 80}), -4, 1e-9);
    EXPECT_NEAR(ShapeDistance(tooth, {20, 50}), -4, 1e-9);
    // This point is also about 30 from the pivot, but halfway between two copies: roughly 22.9
    // from either centre, less the radius of 4, leaves about 18.9.
    EXPECT_GT(ShapeDistance(tooth, {71.2, 28.8}), 15) << "nothing on the diagonals";
}

}  // namespace
