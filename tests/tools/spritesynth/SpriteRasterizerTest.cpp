#include "tools/spritesynth/SpriteRasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tools/spritesynth/SpriteRecipeParser.h"

namespace {

// Renders recipe text; the recipes here use one design unit per pixel where it matters.
SpriteImage Render(const std::string& text) {
    std::string error;
    const std::optional<SpriteRecipe> recipe = SpriteRecipeParser::Parse(nlohmann::json::parse(text), error);
    EXPECT_TRUE(recipe) << error;
    return recipe ? SpriteRasterizer::Render(*recipe) : SpriteImage{};
}

int Alpha(const SpriteImage& image, int x, int y) {
    return image.At(x, y, 3);
}

// A disc of radius 21 centred on pixel (32, 32) of a 64-pixel sprite: the centre of pixel (53, 32)
// lies exactly on its outline.
constexpr const char* kDisc = R"({"size": 64, "units": 64, "layers": [
    {"color": [1, 1, 1], "shapes": [{"type": "circle", "center": [32.5, 32.5], "radius": 21}]}]})";

TEST(SpriteRasterizer, CircleIsOpaqueInsideClearOutsideAndHalfCoveredOnItsOutline) {
    const SpriteImage disc = Render(kDisc);
    ASSERT_EQ(disc.width, 64);
    ASSERT_EQ(disc.height, 64);
    EXPECT_EQ(Alpha(disc, 32, 32), 255) << "centre";
    EXPECT_EQ(Alpha(disc, 52, 32), 255) << "a pixel inside the outline";
    EXPECT_EQ(Alpha(disc, 53, 32), 128) << "on the outline";
    EXPECT_EQ(Alpha(disc, 54, 32), 0) << "a pixel outside";
    EXPECT_EQ(Alpha(disc, 32, 53), 128) << "on the outline below";
    EXPECT_EQ(Alpha(disc, 0, 0), 0) << "corner";
    EXPECT_EQ(Alpha(disc, 63, 32), 0);
    // Along the diagonal, coverage only falls, through values in between.
    int previous = 255, between = 0;
    for (int i = 32; i < 64; ++i) {
        const int a = Alpha(disc, i, i);
        EXPECT_LE(a, previous) << "at " << i;
        if (a > 0 && a < 255) ++between;
        previous = a;
    }
    EXPECT_GE(between, 1) << "an anti-aliased edge, not a hard step";
    EXPECT_LE(between, 2) << "one pixel wide without softness";
}

TEST(SpriteRasterizer, SoftnessWidensTheEdgeAroundTheSameOutline) {
    const SpriteImage soft = Render(R"({"size": 64, "units": 64, "layers": [
        {"color": [1, 1, 1], "soft": 6, "shapes": [{"type": "circle", "center": [32.5, 32.5], "radius": 21}]}]})");
    int between = 0;
    for (int x = 32; x < 64; ++x) {
        const int a = Alpha(soft, x, 32);
        if (a > 0 && a < 255) ++between;
    }
    EXPECT_EQ(between, 7) << "a ramp of 1 + 6 pixels";
    EXPECT_EQ(Alpha(soft, 53, 32), 128) << "the outline stays where it was";
    EXPECT_EQ(Alpha(soft, 32, 32), 255);
}

TEST(SpriteRasterizer, KeepsStraightAlphaAndTheLayerColourUnderClearPixels) {
    const SpriteImage red = Render(R"({"size": 64, "units": 64, "layers": [
        {"color": [1, 0, 0], "shapes": [{"type": "circle", "center": [32.5, 32.5], "radius": 21}]}]})");
    // The half-covered edge pixel is full red at half alpha, not a darkened premultiplied red.
    EXPECT_EQ(red.At(53, 32, 0), 255);
    EXPECT_EQ(red.At(53, 32, 1), 0);
    EXPECT_EQ(red.At(53, 32, 3), 128);
    // Clear pixels are red at zero alpha, so filtering at the edge does not fade through black.
    EXPECT_EQ(red.At(0, 0, 0), 255);
    EXPECT_EQ(red.At(0, 0, 3), 0);
}

TEST(SpriteRasterizer, LayersStackOverEachOtherButShapesOfALayerDoNot) {
    // Two overlapping discs in one half-transparent layer: where they overlap it is still half.
    const SpriteImage one = Render(R"({"size": 100, "layers": [{"color": [1, 1, 1, 0.5], "shapes": [
        {"type": "circle", "center": [40, 50], "radius": 20},
        {"type": "circle", "center": [60, 50], "radius": 20}]}]})");
    EXPECT_EQ(Alpha(one, 50, 50), 128);
    EXPECT_EQ(Alpha(one, 30, 50), 128);
    // The same discs as two layers: 0.5 over 0.5 is 0.75 where they overlap.
    const SpriteImage two = Render(R"({"size": 100, "layers": [
        {"color": [1, 1, 1, 0.5], "shapes": [{"type": "circle", "center": [40, 50], "radius": 20}]},
        {"color": [1, 1, 1, 0.5], "shapes": [{"type": "circle", "center": [60, 50], "radius": 20}]}]})");
    EXPECT_EQ(Alpha(two, 50, 50), 191);
    EXPECT_EQ(Alpha(two, 30, 50), 128);
}

TEST(SpriteRasterizer, ColoursMixByTheirAlphaOverAnotherLayer) {
    // Half-transparent blue over opaque red: half way between them, still opaque.
    const SpriteImage mix = Render(R"({"size": 8, "layers": [
        {"color": [1, 0, 0], "shapes": [{"type": "rect", "size": [100, 100]}]},
        {"color": [0, 0, 1, 0.5], "shapes": [{"type": "rect", "size": [100, 100]}]}]})");
    EXPECT_EQ(mix.At(4, 4, 0), 128);
    EXPECT_EQ(mix.At(4, 4, 2), 128);
    EXPECT_EQ(mix.At(4, 4, 3), 255);
}

TEST(SpriteRasterizer, EraseLayerCutsAHoleThroughWhatIsBelow) {
    const SpriteImage holed = Render(R"({"size": 100, "layers": [
        {"color": [1, 1, 1], "shapes": [{"type": "circle", "radius": 40}]},
        {"mode": "erase", "shapes": [{"type": "circle", "radius": 15}]}]})");
    EXPECT_EQ(Alpha(holed, 50, 50), 0) << "the hole";
    EXPECT_EQ(Alpha(holed, 50, 20), 255) << "the disc around it";
    EXPECT_EQ(Alpha(holed, 50, 2), 0) << "outside";
    EXPECT_EQ(holed.At(50, 50, 0), 255) << "erasing keeps the colour for filtering";
}

TEST(SpriteRasterizer, RingHasAClearHoleAndAnOpaqueBand) {
    const SpriteImage ring = Render(R"({"size": 100, "layers": [
        {"color": [1, 1, 1], "shapes": [{"type": "ring", "radius": 30, "thickness": 10}]}]})");
    EXPECT_EQ(Alpha(ring, 50, 50), 0);
    EXPECT_EQ(Alpha(ring, 50, 80), 255) << "band below the centre";
    EXPECT_EQ(Alpha(ring, 19, 50), 255) << "band left of the centre";
    EXPECT_EQ(Alpha(ring, 50, 95), 0);
}

TEST(SpriteRasterizer, RoundedRectangleClearsItsCornersOnly) {
    const SpriteImage rounded = Render(R"({"size": 100, "layers": [
        {"color": [1, 1, 1], "shapes": [{"type": "rect", "size": [90, 90], "cornerRadius": 20}]}]})");
    EXPECT_EQ(Alpha(rounded, 6, 6), 0) << "cut corner";
    EXPECT_EQ(Alpha(rounded, 6, 50), 255) << "middle of the left side";
    EXPECT_EQ(Alpha(rounded, 50, 93), 255) << "middle of the bottom side";
    EXPECT_EQ(Alpha(rounded, 2, 50), 0) << "outside";
    const SpriteImage sharp = Render(R"({"size": 100, "layers": [
        {"color": [1, 1, 1], "shapes": [{"type": "rect", "size": [90, 90]}]}]})");
    EXPECT_EQ(Alpha(sharp, 6, 6), 255);
}

TEST(SpriteRasterizer, DesignUnitsFollowTheWidthOfATallSprite) {
    // 50 x 100 pixels, 100 units across: 2 units per pixel wide, 200 units tall; the default
    // centre is the sprite's middle.
    const SpriteImage tall = Render(R"({"size": [50, 100], "layers": [
        {"color": [1, 1, 1], "shapes": [{"type": "circle", "radius": 20}]}]})");
    ASSERT_EQ(tall.width, 50);
    ASSERT_EQ(tall.height, 100);
    EXPECT_EQ(Alpha(tall, 25, 50), 255);
    EXPECT_EQ(Alpha(tall, 25, 61), 0) << "radius 20 units is 10 pixels";
    EXPECT_EQ(Alpha(tall, 25, 58), 255);
}

}  // namespace
