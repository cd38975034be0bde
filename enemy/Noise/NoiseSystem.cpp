/*
 * Passes noises on to whoever is subscribed, raising a loudness below 0.01 to 0.01.
 */
#include "enemy/Noise/NoiseSystem.h"

#include <algorithm>

engine::Event<const engine::Vec3&, float> NoiseSystem::OnNoise;

void NoiseSystem::Emit(const engine::Vec3& worldPos, float loudness) {
    if (!OnNoise.HasSubscribers()) return;
    OnNoise.Raise(worldPos, std::max(loudness, 0.01f));
}
