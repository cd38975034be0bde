// How a 3D sound fades with distance: the three roll-off modes of a source and the designer curve
// of the custom mode.
//
//   Logarithmic: full volume up to minDistance, then minDistance / distance, which stops falling at
//                maxDistance (the sound never fades out completely).
//   Linear:      full volume up to minDistance, falling in a straight line to silence at maxDistance.
//   Custom:      the curve's value at distance / maxDistance (so x = 1 is the maximum distance).
//
// Distances are in metres; the result is a linear gain in [0, 1].
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

template <>
struct EnumNames<AudioRolloffMode> {
    static const std::vector<std::pair<std::string, AudioRolloffMode>>& Get();
};

// A piecewise-linear curve through designer points (x, y), sorted by x. Outside the points it holds
// the first and last values; with no points it reads 1. Scene files: {"points": [[0, 1], [1, 0]]}.
struct RolloffCurve {
    std::vector<Vec2> points;

    float Evaluate(float x) const;
    // Full volume at the source falling to silence at the maximum distance.
    static RolloffCurve LinearFade() { return RolloffCurve{{Vec2(0, 1), Vec2(1, 0)}}; }

    static void Reflect(StructBuilder<RolloffCurve>& s) { s.Field("points", &RolloffCurve::points); }
};

// The linear gain of a sound `distance` metres from the listener.
float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance,
                   const RolloffCurve& curve);

}  // namespace engine
