// NoiseSystem: the game-wide noise bus. A thrown noise maker raises a noise at its impact point;
// every enabled enemy listens and, when the noise is within its reach, goes to look.
//
//   NoiseSystem::Emit(point, 1.0f);
//   Subscription s = NoiseSystem::OnNoise.Subscribe([](const Vec3& at, float loudness) { ... });
//
// Loudness is a factor on each listener's hearing radius (1 = the radius itself).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class NoiseSystem {
public:
    static engine::Event<const engine::Vec3&, float> OnNoise;

    // Raises OnNoise with max(loudness, 0.01) when anyone listens; otherwise nothing.
    static void Emit(const engine::Vec3& worldPos, float loudness);
};
