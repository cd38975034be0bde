// AnimationCurve: a designer curve of keys (time, value and tangents), evaluated with cubic Hermite
// segments and held flat before the first key and after the last. Easing for UI animations.
//
//   AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);   // 3t^2 - 2t^3 on [0, 1]
//   float k = ease.Evaluate(t);
//
// In scene files: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}.
#pragma once

#include <vector>

namespace engine {

template <class T>
class StructBuilder;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per unit of time)
    float outTangent = 0;  // slope leaving the key
    static void Reflect(StructBuilder<Keyframe>& s);
};

struct AnimationCurve {
    std::vector<Keyframe> keys;  // in ascending time

    float Evaluate(float time) const;
    // Flat-ended ease from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static void Reflect(StructBuilder<AnimationCurve>& s);
};

}  // namespace engine
