/*
 * Turns a distance into a linear gain. DistanceGain tidies the distances once for the three modes,
 * and only the custom mode goes through the curve, at the distance divided by the maximum.
 */
#include "engine/audio/RolloffCurve.h"

#include <algorithm>

namespace engine {

const std::vector<std::pair<std::string, AudioRolloffMode>>& EnumNames<AudioRolloffMode>::Get() {
    static const std::vector<std::pair<std::string, AudioRolloffMode>> names{
        {"Logarithmic", AudioRolloffMode::Logarithmic},
        {"Linear", AudioRolloffMode::Linear},
        {"Custom", AudioRolloffMode::Custom}};
    return names;
}

float RolloffCurve::Evaluate(float x) const {
    if (points.empty()) return 1.0f;
    // Written as a negation so that a NaN x also reads the first value.
    if (!(x > points.front().x)) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    // Designer points are few (2 to 6): a straight walk beats a search.
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2& a = points[i - 1];
        const Vec2& b = points[i];
        if (x <= b.x) {
            const float span = b.x - a.x;
            // With points (0, 1) and (1, 0), x = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
            return span > 0 ? a.y + (b.y - a.y) * ((x - a.x) / span) : b.y;
        }
    }
    return points.back().y;
}

float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                   const RolloffCurve& curve) {
    const float minD = std::max(minDistance, 0.0f);
    // Raised to at least minD, so the linear case, having returned at both ends, divides by a span
    // above zero.
    const float maxD = std::max(maxDistance, minD);
    const float d = std::max(distance, 0.0f);
    switch (mode) {
        case AudioRolloffMode::Linear:
            if (d <= minD) return 1.0f;
            if (d >= maxD) return 0.0f;
            return 1.0f - (d - minD) / (maxD - minD);
        case AudioRolloffMode::Custom:
            return math::Clamp01(curve.Evaluate(maxD > 0 ? d / maxD : 0.0f));
        case AudioRolloffMode::Logarithmic:
        default:
            // A minimum of 0 gives full volume at distance 0 and silence beyond it. With 2 and 10
            // metres, the gain is 0.5 at 4 metres and stays 0.2 from 10 on.
            if (d <= minD || minD <= 0) return d <= minD ? 1.0f : 0.0f;
            return minD / std::min(d, maxD);
    }
}

}  // namespace engine
