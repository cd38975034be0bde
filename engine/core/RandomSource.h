// A seedable source of random numbers for gameplay (xoshiro128**: small, fast, good statistics).
// The same seed gives the same sequence on every machine, so scripted runs and tests repeat exactly.
//
//   RandomSource rng(42);
//   float t = rng.Value();            // [0, 1], both ends included
//   int slot = rng.Range(0, 5);       // 0..4
//   Vec2 p = rng.InsideUnitCircle();  // uniform over the disc
//
// Not for anything that needs to be unpredictable to a player who reads memory (no secrets here).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The whole generator state; store it to replay a sequence from that point.
struct RandomState {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    constexpr bool operator==(const RandomState&) const = default;
};

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) { InitState(seed); }

    // Restarts the sequence of `seed` (each seed is spread over the whole state).
    void InitState(uint32_t seed);
    RandomState State() const { return state_; }
    // An all-zero state would repeat zero forever; it is replaced by the state of seed 0.
    void SetState(const RandomState& state);

    // Next raw 32 bits.
    uint32_t NextUInt32();
    // Uniform in [0, 1], both ends included (steps of 1 / (2^24 - 1)).
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included; the arguments may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform point in the disc of radius 1 (on the edge included).
    Vec2 InsideUnitCircle();
    // Uniform direction: a point on the sphere of radius 1.
    Vec3 OnUnitSphere();
    // Uniform point in the ball of radius 1.
    Vec3 InsideUnitSphere();

private:
    RandomState state_;
};

}  // namespace engine
