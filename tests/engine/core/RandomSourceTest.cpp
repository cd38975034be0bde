/*
 * Pins the random generator in two ways: exact outputs for chosen states, and the spread of many
 * draws over ranges, discs and spheres. Every draw advances the state, so equal states give equal
 * sequences as long as the calls match. The statistical tests use fixed seeds, so their outcome
 * repeats and the tolerances do not fail by chance.
 */
#include "engine/core/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

using engine::RandomSource;
using engine::RandomState;
using engine::Vec2;
using engine::Vec3;

namespace {

TEST(RandomSource, MatchesTheReferenceSequenceOfItsGenerator) {
    RandomSource rng;
    rng.SetState({1, 2, 3, 4});
    // A change to the generator's step breaks these values, and with them each sequence that was
    // seeded or saved before.
    const uint32_t expected[] = {0x2d00, 0x0, 0x5a7080, 0x4389d80, 0x79199d9b, 0x61963b24};
    for (uint32_t e : expected)
        EXPECT_EQ(rng.NextUInt32(), e);
}

TEST(RandomSource, SameSeedSameSequenceAndStateReplays) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        // Unlike ||, the |= evaluates its right side every time, so c draws in step with a and b.
        differs |= va != c.Value();
    }
    EXPECT_TRUE(differs);

    const RandomState saved = a.State();
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(a.Range(0, 1000));
    a.SetState(saved);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.Range(0, 1000), first[static_cast<size_t>(i)]);

    // By now a has drawn more often than b; equal states show that InitState keeps nothing of what
    // came before.
    a.InitState(7);
    b.InitState(7);
    EXPECT_EQ(a.State(), b.State());
}

TEST(RandomSource, AllZeroStateIsReplacedSoTheSequenceNeverSticks) {
    RandomSource rng;
    rng.SetState({});
    EXPECT_NE(rng.State(), RandomState{});
    // The replacement is the state of seed 0, so it is the same each time.
    EXPECT_EQ(rng.State(), RandomSource(0).State());
}

TEST(RandomSource, ValueReachesBothEndsExactly) {
    RandomSource rng;
    rng.SetState({1, 0, 3, 4});  // next raw output 0
    EXPECT_EQ(rng.Value(), 0.0f);
    rng.SetState({1, 0x831c71c7, 3, 4});  // next raw output 0xFFFFFFFF
    EXPECT_EQ(rng.Value(), 1.0f);
    rng.SetState({1, 0x831c71c7, 3, 4});
    // Rounding must neither miss nor pass the upper end when the raw output is at its maximum.
    EXPECT_EQ(rng.Range(-2.5f, 7.0f), 7.0f);
    rng.SetState({1, 0, 3, 4});
    EXPECT_EQ(rng.Range(-2.5f, 7.0f), -2.5f);
}

TEST(RandomSource, ValueStaysInTheUnitIntervalWithAFlatSpread) {
    RandomSource rng(1);
    std::array<int, 10> buckets{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Value can return exactly 1, and 1 * 10 would index past the last bucket; min puts it
        // into bucket 9.
        ++buckets[static_cast<size_t>(std::min(9, static_cast<int>(v * 10)))];
    }
    for (int count : buckets)
        EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(RandomSource, IntRangeIsHalfOpenAndHitsEveryValue) {
    RandomSource rng(2);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int v = rng.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[static_cast<size_t>(v + 3)];
    }
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, too large for an int, so computing it in signed
        // arithmetic would overflow.
        const int wide = rng.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(rng.Range(5, 5), 5);
    // An empty or reversed int range gives its first argument instead of dividing by a width of
    // zero or less.
    EXPECT_EQ(rng.Range(5, 2), 5);
    EXPECT_EQ(rng.Range(9, 10), 9);
}

TEST(RandomSource, FloatRangeStaysBetweenItsEndsInEitherOrder) {
    RandomSource rng(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.Range(-1.5f, 2.0f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.0f);
        const float w = rng.Range(2.0f, -1.5f);
        ASSERT_GE(w, -1.5f);
        ASSERT_LE(w, 2.0f);
    }
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomSource, InsideUnitCircleIsUniformOverTheDisc) {
    RandomSource rng(4);
    constexpr int kDraws = 100000;
    double sumR2 = 0, sumX = 0, sumY = 0;
    int inner = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec2 p = rng.InsideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f + 1e-5f);
        sumR2 += r2;
        sumX += p.x;
        sumY += p.y;
        inner += r2 < 0.25f;  // the inner half-radius disc holds a quarter of the area
    }
    // For points uniform over the area the mean of r^2 is 1/2. Drawing the radius itself uniformly
    // would crowd the centre and give 1/3.
    EXPECT_NEAR(sumR2 / kDraws, 0.5, 0.005);
    EXPECT_NEAR(sumX / kDraws, 0.0, 0.01);
    EXPECT_NEAR(sumY / kDraws, 0.0, 0.01);
    EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.25, 0.01);
}

TEST(RandomSource, SpherePointsAreUnitLengthOrInsideWithUniformSpread) {
    RandomSource rng(5);
    constexpr int kDraws = 50000;
    double sumZ = 0, sumX = 0, sumR3 = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 on = rng.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        sumZ += on.z;
        sumX += on.x;
        const Vec3 in = rng.InsideUnitSphere();
        const float r = glm::length(in);
        ASSERT_LE(r, 1.0f + 1e-5f);
        sumR3 += static_cast<double>(r) * r * r;  // uniform in volume: r^3 is uniform in [0, 1]
    }
    EXPECT_NEAR(sumZ / kDraws, 0.0, 0.01);
    EXPECT_NEAR(sumX / kDraws, 0.0, 0.01);
    // The mean of r^3 is 1/2 for a uniform volume; a uniformly drawn radius would give 1/4.
    EXPECT_NEAR(sumR3 / kDraws, 0.5, 0.01);
}

}  // namespace
