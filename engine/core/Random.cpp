/*
 * Forwards each static call to one shared RandomSource, so all callers draw from a single sequence
 * and an extra draw anywhere shifts the numbers that later callers get.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <exception>
#include <random>

namespace engine {

RandomSource& Random::Source() {
    // Built on the first call to Source, even when that call comes from InitState, which then
    // replaces the seed. random_device can throw from its constructor as well as from the draw, so
    // both sit inside the try.
    static RandomSource source([]() -> uint32_t {
        try {
            std::random_device device;
            return device();
        } catch (const std::exception&) {
            // No entropy source on this device: the clock still varies from run to run.
            return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        }
    }());
    return source;
}

void Random::InitState(uint32_t seed) {
    Source().InitState(seed);
}
RandomState Random::state() {
    return Source().State();
}
void Random::SetState(const RandomState& state) {
    Source().SetState(state);
}
float Random::value() {
    return Source().Value();
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Source().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Source().Range(minInclusive, maxInclusive);
}
Vec2 Random::insideUnitCircle() {
    return Source().InsideUnitCircle();
}
Vec3 Random::onUnitSphere() {
    return Source().OnUnitSphere();
}
Vec3 Random::insideUnitSphere() {
    return Source().InsideUnitSphere();
}

}  // namespace engine
