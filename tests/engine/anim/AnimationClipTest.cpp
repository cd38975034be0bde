/*
 * Parses small clips from JSON and samples single curves at a chosen time, comparing the pose with
 * values worked out by hand. The table covers turning between keys and holding beyond them, and
 * the other tests cover relative curves and the clip's length.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace engine;

namespace {

AnimationClip Parse(const char* json) {
    std::string error;
    auto clip = AnimationClip::Parse(nlohmann::json::parse(json), "clip", error);
    EXPECT_TRUE(clip.has_value()) << error;
    return clip ? *clip : AnimationClip{};
}

struct RotationCase {
    const char* name;
    bool ease;
    float time;
    float yaw;  // degrees expected
};

// Makes gtest print the case's name in its messages in place of the raw bytes of the struct.
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(ClipRotation, TurnsAtAnEvenRateBetweenKeysAndHoldsAtTheEnds) {
    const RotationCase& c = GetParam();
    const std::string json = std::string(R"({"curves": [{"path": "", "property": "rotation", "ease": )") +
                             (c.ease ? "true" : "false") +
                             R"(, "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 2, "value": [0, -90, 0]},
                 {"time": 3, "value": [0, -170, 0]}]}]})";
    const AnimationClip clip = Parse(json.c_str());
    EXPECT_FLOAT_EQ(clip.length, 3.0f);
    LocalPose pose;
    // At 2.5 s the curve is halfway from -90 to -170 degrees, which gives -130. Times before the
    // first key or after the last give that key's value.
    clip.SampleCurve(0, c.time, LocalPose{}, pose);
    // The angle between the two rotations is compared because different Euler triples can describe
    // the same turn.
    EXPECT_LT(math::Angle(pose.rotation, math::Euler(0, c.yaw, 0)), 0.01f)
        << "got yaw " << math::EulerAngles(pose.rotation).y;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ClipRotation, ::testing::Values(
    RotationCase{"BeforeTheFirstKey", false, 0.0f, 0.0f},
    RotationCase{"QuarterWay", false, 1.25f, -22.5f},  // constant angular speed, not a straight-line blend
    RotationCase{"SecondSegment", false, 2.5f, -130.0f},
    RotationCase{"EasedQuarterWay", true, 1.25f, -14.0625f},  // 90 x smoothstep(0.25)
    RotationCase{"AfterTheLastKey", false, 9.0f, -170.0f}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(Clip, RelativeCurvesComposeWithTheBoundPose) {
    const AnimationClip clip = Parse(R"({"relative": true, "curves": [
        {"path": "A", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]},
        {"path": "A", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]})");
    LocalPose bind;
    bind.position = {1, 2, 3};
    bind.scale = {1, 3, 1};
    LocalPose pose;
    // Both curves write into one pose, each to its own property. Position is added to the bound
    // pose (3 + 0.5 = 3.5), while scale is multiplied (3 x 2 = 6).
    clip.SampleCurve(0, 0.5f, bind, pose);
    clip.SampleCurve(1, 0.5f, bind, pose);
    EXPECT_EQ(pose.position, Vec3(1, 2, 3.5f));
    EXPECT_EQ(pose.scale, Vec3(2, 6, 2));
}

TEST(Clip, LengthIsAtLeastTheLastKey) {
    EXPECT_FLOAT_EQ(
        Parse(R"({"length": 0.5, "curves": [{"path": "", "keys": [{"time": 2, "value": [0, 0, 0]}]}]})")
            .length,
        2.0f);
    // A clip without curves keeps its stated length, while the 0.5 above is raised to the last
    // key's time of 2.
    EXPECT_FLOAT_EQ(Parse(R"({"length": 4})").length, 4.0f);
}

}  // namespace
