// Signed distance from a point to a recipe shape, in design units: negative inside, zero on the
// outline, positive outside. The rasteriser turns it into edge coverage.
#pragma once

#include "tools/spritesynth/SpriteRecipe.h"

// Distance to the nearest of the shape's repeated copies.
double ShapeDistance(const SpriteShape& shape, SpritePoint p);
