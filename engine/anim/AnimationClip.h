// AnimationClip: key-framed local position, rotation and scale of named child transforms, the
// motion a state of an animator controller plays (a door leaf swinging, a drawer sliding).
//
// A clip file (or a clip written inside a controller) in content:
//   {"length": 1.0, "relative": true,
//    "curves": [{"path": "Hinge", "property": "rotation", "ease": true,
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, -95, 0]}]}]}
// Times are seconds from the clip's start; positions are metres, rotations Euler degrees (local),
// scales factors. "path" names a child of the animator's object ("Arm/Hand"; "" is the object
// itself). Keys are joined linearly, or with a smooth-step ease inside each segment when "ease" is
// set; before the first key and after the last the curve holds. A "relative" clip adds its
// positions to, and turns its rotations and scales from, the pose each transform had when the
// animator bound it, so one clip serves every door whatever its placement.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

enum class ClipProperty : uint8_t { Position = 0, Rotation = 1, Scale = 2 };

// One channel of a transform's local pose.
struct LocalPose {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    bool ease = false;
    std::vector<float> times;     // ascending, seconds
    std::vector<Vec3> vectors;    // position and scale keys, one per time
    std::vector<Quat> rotations;  // rotation keys, one per time
    // Per segment between rotation keys: its angle (radians, half the turn) and 1 / sin of it, so
    // sampling needs no inverse cosine. Filled by Prepare().
    std::vector<float> segmentAngle;
    std::vector<float> segmentInvSin;

    Vec3 SampleVector(float time) const;
    Quat SampleRotation(float time) const;
    // Turns each rotation key to the shortest way from the one before and fills the segment tables.
    void Prepare();
};

class AnimationClip final : public Asset {
public:
    float length = 0;  // seconds; at least the last key's time
    bool relative = false;
    std::vector<ClipCurve> curves;

    // Reads a clip from JSON; nullopt with `error` saying where and what is wrong.
    static std::optional<AnimationClip> Parse(const nlohmann::json& json, std::string_view where,
                                              std::string& error);

    // Writes curve `index` sampled at `time` seconds into `pose`, over `bindPose` when relative.
    void SampleCurve(size_t index, float time, const LocalPose& bindPose, LocalPose& pose) const;
};

}  // namespace engine
