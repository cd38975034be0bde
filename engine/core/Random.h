// The game's shared random numbers: a static facade over one process-wide RandomSource, for
// gameplay code that just wants "a random number" (spawn spots, sound variations, hints).
//
//   Random::InitState(seed);          // tests and scripted runs: a fixed sequence
//   if (Random::value() < 0.25f) ...  // [0, 1], both ends included
//   int i = Random::Range(0, count);  // 0..count-1
//
// Main thread only. Until InitState is called the source is seeded from the system's entropy.
#pragma once

#include <cstdint>

#include "engine/core/RandomSource.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static RandomState state();
    static void SetState(const RandomState& state);

    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static Vec2 insideUnitCircle();
    static Vec3 onUnitSphere();
    static Vec3 insideUnitSphere();

    // The process-wide source itself.
    static RandomSource& Source();
};

}  // namespace engine
