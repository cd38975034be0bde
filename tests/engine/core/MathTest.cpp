/*
 * Pins the edge cases of the clamp, interpolation and double-to-int helpers: NaN, infinities and
 * values past a range must come out as ordinary results inside it.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

// Repaired: a NaN passed through Clamp01 (so a NaN volume stayed NaN, and then -80 dB, for good).
TEST(Math, Clamp01NeverReturnsNaN) {
    EXPECT_EQ(math::Clamp01(std::nanf("")), 0.0f);
    EXPECT_EQ(math::Clamp01(-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(math::Clamp01(std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ(math::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(math::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(math::Clamp01(1.5f), 1.0f);
    // A NaN factor acts like 0, so the result is the start value: 2 + (4 - 2) * 0 = 2.
    EXPECT_EQ(math::Lerp(2.0f, 4.0f, std::nanf("")), 2.0f);
}

TEST(Math, ToIntSaturatedKeepsToTheIntRange) {
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. 2147483648 and -2147483649 are
    // the first whole numbers past each end; a plain cast of them would be undefined behaviour, so
    // they must saturate.
    const std::pair<double, int> cases[] = {{0.0, 0},
                                            {2.9, 2},
                                            {-2.9, -2},
                                            {3e38, hi},
                                            {-3e38, lo},
                                            {1e300, hi},
                                            {2147483647.0, hi},
                                            {2147483648.0, hi},
                                            {-2147483649.0, lo},
                                            {std::numeric_limits<double>::infinity(), hi},
                                            {-std::numeric_limits<double>::infinity(), lo},
                                            {std::nan(""), 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(math::ToIntSaturated(value), expected) << value;
}
