/*
 * Evaluates curves at times whose values can be worked out by hand, both built in code and read
 * from JSON through FieldCodec.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/core/Reflection.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, EaseInOutIsTheSmoothStepPolynomialWithFlatEnds) {
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    EXPECT_EQ(c.Evaluate(-2), 0.0f);
    EXPECT_EQ(c.Evaluate(5), 1.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentsAndEmptyCurvesReadZero) {
    // The slope is (10 - 2) / 4 = 2, so time 1 reads 2 + 2 = 4.
    EXPECT_NEAR(AnimationCurve::Linear(0, 2, 4, 10).Evaluate(1), 4.0f, 1e-5f);
    AnimationCurve three;
    three.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
    // Halfway between the keys at 1 and 2, flat tangents give the mean of 1 and 0.
    EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurveTest, ReadsFromSceneData) {
    // Read needs a context, but these keys refer to no object, so the lookup can return null.
    struct NoIds final : LoadContext {
        GameObject* FindObject(int64_t) const override { return nullptr; }
        std::string Where() const override { return "test"; }
    } ctx;
    AnimationCurve c;
    const Json j = Json::parse(R"({"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3}]})");
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(j, c, ctx));
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_NEAR(c.Evaluate(1), 2.0f, 1e-6f);
}

}  // namespace
