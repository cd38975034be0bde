/*
 * Renders pixel by pixel: every layer's coverage at the pixel centre comes from ShapeDistance and
 * is composited in recipe order onto a transparent start. Colour and alpha stay in doubles until
 * the finished pixel is rounded to bytes.
 */
#include "tools/spritesynth/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/spritesynth/ShapeDistance.h"

namespace {

struct Pixel {
    double r = 1, g = 1, b = 1, a = 0;
};

// 0..1 of the pixel the layer covers, from its shapes' union distance in pixels.
double Coverage(const SpriteLayer& layer, SpritePoint p, double pixelsPerUnit) {
    // A layer without shapes stays at infinity and so covers nothing.
    double d = std::numeric_limits<double>::infinity();
    for (const SpriteShape& shape : layer.shapes)
        d = std::min(d, ShapeDistance(shape, p));
    const double ramp = 1.0 + layer.soft * pixelsPerUnit;
    // With `soft` 0, the outline gives 0.5 and half a pixel inside gives 1. A `soft` of 1 unit at
    // 2 pixels per unit widens the ramp to 3 pixels.
    return std::clamp(0.5 - d * pixelsPerUnit / ramp, 0.0, 1.0);
}

void Composite(Pixel& dst, const SpriteLayer& layer, double coverage) {
    const double cover = coverage * layer.color.a;
    // Returning here also keeps the divisions by `a` below from dividing by zero.
    if (!(cover > 0)) return;
    if (layer.mode == SpriteLayerMode::Erase) {
        // Erasing lowers alpha only; the colour stays for filtering at the edge.
        dst.a *= 1.0 - cover;
        return;
    }
    // What still shows of the pixel below: cover 0.5 over an opaque pixel leaves 0.5, and the
    // alphas add to 1.
    const double below = dst.a * (1.0 - cover);
    const double a = cover + below;
    dst.r = (layer.color.r * cover + dst.r * below) / a;
    dst.g = (layer.color.g * cover + dst.g * below) / a;
    dst.b = (layer.color.b * cover + dst.b * below) / a;
    dst.a = a;
}

uint8_t Byte(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

SpriteImage SpriteRasterizer::Render(const SpriteRecipe& recipe) {
    SpriteImage image;
    image.width = recipe.width;
    image.height = recipe.height;
    image.rgba.resize(static_cast<size_t>(recipe.width) * static_cast<size_t>(recipe.height) * 4);
    // The width sets the scale for both axes, so shapes are not stretched.
    const double pixelsPerUnit = recipe.width / recipe.units;

    // Without an Over layer this stays transparent white.
    Pixel blank;
    for (const SpriteLayer& layer : recipe.layers) {
        if (layer.mode != SpriteLayerMode::Over) continue;
        blank = {layer.color.r, layer.color.g, layer.color.b, 0};
        break;
    }
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            const SpritePoint p{(x + 0.5) / pixelsPerUnit, (y + 0.5) / pixelsPerUnit};
            Pixel px = blank;
            for (const SpriteLayer& layer : recipe.layers)
                Composite(px, layer, Coverage(layer, p, pixelsPerUnit));
            uint8_t* out = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(recipe.width) +
                                        static_cast<size_t>(x)) *
                                       4];
            out[0] = Byte(px.r);
            out[1] = Byte(px.g);
            out[2] = Byte(px.b);
            out[3] = Byte(px.a);
        }
    }
    return image;
}
