/*
 * Checks that float colours turn into bytes and back predictably, and that a rectangle's vertices
 * carry the converted colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DrawList2D.h"

using namespace engine;

namespace {

struct ChannelCase {
    float in;
    uint8_t out;
};

// Values round to the nearest byte: 0.998 * 255 = 254.49 gives 254, and 0.999 * 255 = 254.75 gives
// 255. NaN must become 0 explicitly, since converting it to an integer is undefined in C++.
TEST(Color32Test, ChannelsAreClampedAndRounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ChannelCase cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},
        {0.2f, 51},
        {1.0f / 255, 1},
        {-0.5f, 0},
        {3.0f, 255},
        {nan, 0},
        {-nan, 0},
        {std::numeric_limits<float>::infinity(), 255},
        {0.998f, 254},
        {0.999f, 255},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const ChannelCase& c : cases) {
        const Color32 k(Color(c.in, c.in, c.in, c.in));
        EXPECT_EQ(k.r, c.out) << c.in;
        EXPECT_EQ(k.a, c.out) << c.in;
    }
}

TEST(Color32Test, EveryByteComesBackFromItsColour) {
    for (int v = 0; v <= 255; ++v) {
        // Alpha runs opposite to red, so the two are never equal and a swap would be noticed.
        const Color32 k(static_cast<uint8_t>(v), 0, 255, static_cast<uint8_t>(255 - v));
        EXPECT_EQ(Color32(k.ToColor()), k) << v;
    }
}

TEST(DrawList2DTest, QuadsKeepTheirColourPerChannel) {
    DrawList2D list;
    list.AddRect(0, 0, 10, 10, Color(1, 0.5f, 0.25f, 0.75f));
    ASSERT_EQ(list.vertices().size(), 4u);
    for (const Vertex2D& v : list.vertices())
        EXPECT_EQ(v.color, Color32(255, 128, 64, 191));
}

}  // namespace
