/*
 * Measures how far a point lies from a shape's outline, with a formula for each kind. Rotated
 * rectangles and repeated copies are handled by turning the point the opposite way and measuring
 * against the unturned shape. Copies join by taking the smallest distance.
 */
#include "tools/spritesynth/ShapeDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Dot(SpritePoint a, SpritePoint b) {
    return a.x * b.x + a.y * b.y;
}

SpritePoint Minus(SpritePoint a, SpritePoint b) {
    return {a.x - b.x, a.y - b.y};
}

double Length(SpritePoint v) {
    return std::sqrt(Dot(v, v));
}

// `p` turned by `degrees` about `pivot`. With y running down, a positive angle turns clockwise as seen.
SpritePoint Turned(SpritePoint p, SpritePoint pivot, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const SpritePoint d = Minus(p, pivot);
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// Projects `p` onto the line and clamps to the ends. A zero-length segment gives the distance to
// `a`, which OneCopy relies on.
double SegmentDistance(SpritePoint p, SpritePoint a, SpritePoint b) {
    const SpritePoint ab = Minus(b, a), ap = Minus(p, a);
    const double len2 = Dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
    return Length({ap.x - ab.x * t, ap.y - ab.y * t});
}

double RoundedRectDistance(const SpriteShape& s, SpritePoint p) {
    const SpritePoint local = Minus(Turned(p, s.center, -s.rotation), s.center);
    const double r = s.cornerRadius;
    // Measures from the box shrunk by the corner radius, then takes the radius off again. For size
    // 10 by 6 and radius 1, local (7, 0) gives qx 3, qy -2 and a distance of 2.
    const double qx = std::fabs(local.x) - (s.size.x / 2 - r);
    const double qy = std::fabs(local.y) - (s.size.y / 2 - r);
    const double outside = Length({std::max(qx, 0.0), std::max(qy, 0.0)});
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

// Exact for any simple polygon, either winding: the nearest edge gives the distance, crossings of
// a ray from `p` give the side.
double PolygonDistance(const std::vector<SpritePoint>& v, SpritePoint p) {
    // Distances stay squared until the single root at the end. The polygon needs at least one
    // corner.
    double nearest = Dot(Minus(p, v[0]), Minus(p, v[0]));
    double sign = 1;
    // `j` trails `i` and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const SpritePoint e = Minus(v[j], v[i]);
        const SpritePoint w = Minus(p, v[i]);
        const double len2 = Dot(e, e);
        const double t = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0, 1.0) : 0.0;
        const SpritePoint b{w.x - e.x * t, w.y - e.y * t};
        nearest = std::min(nearest, Dot(b, b));
        // One comparison includes equality and the other does not, so a ray through a shared
        // corner is not counted twice.
        const bool above = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(nearest);
}

double OneCopy(const SpriteShape& s, SpritePoint p) {
    switch (s.kind) {
        case SpriteShapeKind::Circle:
            return Length(Minus(p, s.center)) - s.radius;
        case SpriteShapeKind::Ring:
            // With radius 10 and thickness 2, a point 12 from the centre is 1 outside the band.
            return std::fabs(Length(Minus(p, s.center)) - s.radius) - s.thickness / 2;
        case SpriteShapeKind::Rect:
            return RoundedRectDistance(s, p);
        case SpriteShapeKind::Capsule:
        case SpriteShapeKind::Polyline: {
            // Starting from a zero-length segment makes a single point draw a dot; at least one
            // point is required.
            double d = SegmentDistance(p, s.points[0], s.points[0]);
            for (size_t i = 1; i < s.points.size(); ++i)
                d = std::min(d, SegmentDistance(p, s.points[i - 1], s.points[i]));
            return d - s.radius;
        }
        case SpriteShapeKind::Polygon:
            return PolygonDistance(s.points, p);
    }
    return 1e9;
}

}  // namespace

double ShapeDistance(const SpriteShape& shape, SpritePoint p) {
    double d = OneCopy(shape, p);
    for (int k = 1; k < shape.repeatCount; ++k)
        d = std::min(d, OneCopy(shape, Turned(p, shape.repeatPivot, -360.0 * k / shape.repeatCount)));
    return d;
}
