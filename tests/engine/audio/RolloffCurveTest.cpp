/*
 * Pins the gain that DistanceGain gives in the Linear, Logarithmic and Custom modes, and the curve
 * lookup that Custom uses. Expected gains are written out by hand, so a changed formula shows as a
 * wrong number.
 */
#include "engine/audio/RolloffCurve.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct GainCase {
    AudioRolloffMode mode;
    float distance;
    float expected;
};

TEST(RolloffCurve, DistanceGainPerMode) {
    const RolloffCurve curve{{Vec2(0, 1), Vec2(0.5f, 0.2f), Vec2(1, 0)}};
    // Minimum distance 2 m, maximum 10 m.
    const GainCase cases[] = {
        {AudioRolloffMode::Linear, 0.0f, 1.0f},        {AudioRolloffMode::Linear, 2.0f, 1.0f},
        {AudioRolloffMode::Linear, 6.0f, 0.5f},        {AudioRolloffMode::Linear, 10.0f, 0.0f},
        {AudioRolloffMode::Linear, 50.0f, 0.0f},       {AudioRolloffMode::Logarithmic, 1.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 4.0f, 0.5f},   {AudioRolloffMode::Logarithmic, 10.0f, 0.2f},
        {AudioRolloffMode::Logarithmic, 100.0f, 0.2f},  // stops falling at the maximum distance
        {AudioRolloffMode::Custom, 0.0f, 1.0f},        {AudioRolloffMode::Custom, 2.5f, 0.6f},
        {AudioRolloffMode::Custom, 5.0f, 0.2f},        {AudioRolloffMode::Custom, 7.5f, 0.1f},
        {AudioRolloffMode::Custom, 30.0f, 0.0f},
    };
    // At 6 m Linear gives (10 - 6) / (10 - 2) = 0.5, and at 4 m Logarithmic gives 2 / 4 = 0.5.
    // Custom looks up distance / maximum: 2.5 m reads the curve at 0.25, halfway from 1 to 0.2, so
    // 0.6.
    for (const GainCase& c : cases) {
        EXPECT_NEAR(DistanceGain(c.mode, c.distance, 2.0f, 10.0f, curve), c.expected, 1e-5)
            << "mode " << static_cast<int>(c.mode) << " at " << c.distance << " m";
    }
}

TEST(RolloffCurve, EmptyCurveIsFullVolumeAndEndsHold) {
    EXPECT_FLOAT_EQ(RolloffCurve{}.Evaluate(0.3f), 1.0f);
    const RolloffCurve curve{{Vec2(0.2f, 0.8f), Vec2(0.6f, 0.4f)}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.8f);
    // 0.4 is halfway between the keys at 0.2 and 0.6, so halfway from 0.8 to 0.4.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f), 0.6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 0.4f);
}

TEST(RolloffCurve, DegenerateDistancesStayFinite) {
    // Maximum below minimum, zero maximum, negative distance: no division by zero, no NaN.
    EXPECT_FLOAT_EQ(DistanceGain(AudioRolloffMode::Linear, 3.0f, 5.0f, 1.0f, {}), 1.0f);
    // 3 m is inside the minimum of 5 m and keeps full gain; 6 m is past both limits and is silent.
    EXPECT_FLOAT_EQ(DistanceGain(AudioRolloffMode::Linear, 6.0f, 5.0f, 1.0f, {}), 0.0f);
    EXPECT_FLOAT_EQ(DistanceGain(AudioRolloffMode::Custom, 3.0f, 0.0f, 0.0f, RolloffCurve::LinearFade()),
                    1.0f);
    EXPECT_FLOAT_EQ(DistanceGain(AudioRolloffMode::Logarithmic, -2.0f, 1.0f, 10.0f, {}), 1.0f);
}

}  // namespace
