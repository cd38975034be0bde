// SpriteRasterizer: draws a sprite recipe into straight (not premultiplied) RGBA8 pixels.
//
// Each pixel is sampled once at its centre; a shape's signed distance there gives its coverage,
// a linear ramp one pixel wide (plus the layer's `soft` width) centred on the outline, so edges are
// anti-aliased without supersampling. Layers are composited in order with the "over" operator on
// straight alpha. Pixels nothing covers keep the first painted layer's colour at zero alpha, so
// bilinear filtering at the sprite's edges fades to that colour rather than to black.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/spritesynth/SpriteRecipe.h"

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // row-major, first row at the top

    // The channel (0 r, 1 g, 2 b, 3 a) of pixel (x, y) counted from the top-left.
    uint8_t At(int x, int y, int channel) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(channel)];
    }
};

class SpriteRasterizer {
public:
    static SpriteImage Render(const SpriteRecipe& recipe);
};
