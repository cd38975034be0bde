#include "engine/core/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// SplitMix64 spreads a small seed over the 128 bits of state.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float kTwoPi = 2.0f * math::kPi;

}  // namespace

void RandomSource::InitState(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    SetState({static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)});
}

void RandomSource::SetState(const RandomState& state) {
    if (state == RandomState{}) {
        InitState(0);
        return;
    }
    state_ = state;
}

uint32_t RandomSource::NextUInt32() {
    RandomState& s = state_;
    const uint32_t result = Rotl(s.s1 * 5, 7) * 9;
    const uint32_t t = s.s1 << 9;
    s.s2 ^= s.s0;
    s.s3 ^= s.s1;
    s.s1 ^= s.s2;
    s.s0 ^= s.s3;
    s.s2 ^= t;
    s.s3 = Rotl(s.s3, 11);
    return result;
}

float RandomSource::Value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-reject: exact uniformity without a division in the common case.
    uint64_t m = static_cast<uint64_t>(NextUInt32()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt32()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Weighted this way t = 0 and t = 1 give the ends exactly; the clamp absorbs rounding between.
    const float v = t * maxInclusive + (1.0f - t) * minInclusive;
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vec2 RandomSource::InsideUnitCircle() {
    // The square root of a uniform radius fraction gives equal density per area.
    const float r = std::sqrt(Value());
    const float angle = Value() * kTwoPi;
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vec3 RandomSource::OnUnitSphere() {
    // Uniform height and uniform angle around it give a uniform direction (Archimedes).
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * kTwoPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 RandomSource::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

}  // namespace engine
