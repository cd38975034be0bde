// Synthesizer: renders one sound recipe (tools/soundsynth/Recipe.h) into samples. The same recipe,
// seed and variant always give the same samples.
#pragma once

#include <vector>

#include "tools/soundsynth/Recipe.h"

class Synthesizer {
public:
    // Interleaved floats in [-1, 1], sound.channels per frame, normalised to the recipe's peak.
    // `variant` counts from 1; later variants shift pitch by up to `vary.pitch` and reseed the noise.
    static std::vector<float> Render(const SoundRecipe& sound, int variant);
};
