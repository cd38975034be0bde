// SpriteRecipe: one sprite as the sprite synthesiser draws it, read from
// content/Sprites/Recipes/<Name>.json by SpriteRecipeParser (the file form is described there).
//
// Points and lengths are design units: the sprite is `units` units wide and units * height / width
// units tall, x runs right and y runs down from the top-left corner, so a recipe keeps its look at
// any pixel size. Angles are degrees, clockwise as seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SpritePoint {
    double x = 0;
    double y = 0;
};

// Straight (not premultiplied) colour, each channel 0..1.
struct SpriteColor {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;
};

enum class SpriteShapeKind : int32_t { Circle, Ring, Rect, Capsule, Polyline, Polygon };

struct SpriteShape {
    SpriteShapeKind kind = SpriteShapeKind::Circle;
    SpritePoint center;               // circle, ring, rect
    double radius = 0;                // circle; ring: its centre line; capsule, polyline: half the stroke
    double thickness = 0;             // ring: width of the band across its centre line
    SpritePoint size;                 // rect: width and height
    double cornerRadius = 0;          // rect
    double rotation = 0;              // rect: degrees about its centre
    std::vector<SpritePoint> points;  // capsule: its two ends; polyline: the path; polygon: corners
    int repeatCount = 1;              // copies of the shape turned evenly about repeatPivot
    SpritePoint repeatPivot;
};

enum class SpriteLayerMode : int32_t {
    Over,   // paints `color` over what is below
    Erase,  // removes what is below (by `color.a` at full coverage)
};

// A layer is the union of its shapes in one colour, so overlapping shapes never stack their alpha.
struct SpriteLayer {
    SpriteColor color;
    SpriteLayerMode mode = SpriteLayerMode::Over;
    double soft = 0;  // design units of extra edge blur; 0: a one-pixel anti-aliased edge
    std::vector<SpriteShape> shapes;
};

struct SpriteRecipe {
    int width = 0;  // pixels
    int height = 0;
    double units = 100;  // design units across the width
    std::vector<SpriteLayer> layers;
};
