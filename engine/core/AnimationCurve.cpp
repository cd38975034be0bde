/*
 * Evaluates keyed curves and builds two common ones. Evaluate settles the ends first, then finds
 * the segment around the time and blends its two values and slopes; EaseInOut and Linear differ
 * only in the slopes they store.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

void Keyframe::Reflect(StructBuilder<Keyframe>& s) {
    s.Field("time", &Keyframe::time);
    s.Field("value", &Keyframe::value);
    s.Field("inTangent", &Keyframe::inTangent);
    s.Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Reflect(StructBuilder<AnimationCurve>& s) {
    s.Field("keys", &AnimationCurve::keys);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || !(t > keys.front().time)) return keys.front().value;
    if (!(t < keys.back().time)) return keys.back().value;
    // Keys out of order in a file are not trusted to be sorted: find the segment by scanning.
    size_t i = 1;
    // Stops at the first key later than t, so when two keys share a time the second applies from
    // that time on.
    while (i + 1 < keys.size() && keys[i].time <= t)
        ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float dt = b.time - a.time;
    // Unsorted keys can leave a segment that does not run forward, which would spoil the division
    // below.
    if (!(dt > 0.0f)) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    const float m0 = std::isfinite(a.outTangent) ? a.outTangent : 0.0f;
    const float m1 = std::isfinite(b.inTangent) ? b.inTangent : 0.0f;
    // Slopes are per unit of time while s runs from 0 to 1, hence the dt. EaseInOut(0, 0, 1, 1) at
    // 0.25 leaves only h01: 0.1875 - 0.03125 = 0.15625.
    return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.keys = {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
    return c;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve c;
    c.keys = {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
    return c;
}

}  // namespace engine
