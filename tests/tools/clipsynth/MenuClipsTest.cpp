/*
 * Renders single frames of two small clip recipes and synthesizes one sound, then judges them by
 * equality, mean, maximum and peak rather than against stored pictures. Small supplies the
 * recipes, and each test draws just the frames it compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/clipsynth/MenuClips.h"

using namespace clipsynth;

namespace {

// At 24 frames a second the start clip lasts 60 / 24 = 2.5 s, the length the sound test asks for,
// and the loop 192 / 24 = 8 s.
ClipRecipe Small(bool start) {
    ClipRecipe r;
    r.name = start ? "Start" : "Loop";
    r.width = 96;
    r.height = 54;
    r.fps = 24;
    r.frames = start ? 60 : 192;
    r.start = start;
    return r;
}

TEST(MenuClips, TheBackgroundLoopsWithoutASeam) {
    const ClipRecipe r = Small(false);
    std::vector<uint8_t> first, wrapped, second;
    DrawFrame(r, 0, first);
    DrawFrame(r, r.frames, wrapped);  // the frame after the last is the first again
    DrawFrame(r, 1, second);
    EXPECT_EQ(first, wrapped);
    EXPECT_NE(first, second);  // and it moves
}

TEST(MenuClips, TheStartClipFlaresThenFadesToBlack) {
    const ClipRecipe r = Small(true);
    auto mean = [](const std::vector<uint8_t>& rgb) {
        double sum = 0;
        for (uint8_t v : rgb)
            sum += v;
        return sum / static_cast<double>(rgb.size());
    };
    std::vector<uint8_t> rgb;
    DrawFrame(r, 0, rgb);
    const double opening = mean(rgb);
    DrawFrame(r, 28, rgb);
    EXPECT_GT(mean(rgb), opening * 1.5);
    // The maximum is checked because a mean would hide a few lit pixels.
    DrawFrame(r, r.frames - 1, rgb);
    EXPECT_LE(*std::max_element(rgb.begin(), rgb.end()), 1);
}

TEST(MenuClips, TheStartSoundStaysInRangeAndStartsAndEndsSilent) {
    const std::vector<float> s = StartSound(2.5, 48000);
    // 2.5 s at 48000 samples a second gives 120000; stopping here also keeps front() and back()
    // off an empty vector.
    ASSERT_EQ(s.size(), 120000u);
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_FLOAT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
}

}  // namespace
