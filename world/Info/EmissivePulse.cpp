/*
 * Drives an emission colour from a sine wave on game time. Awake settles the renderer list and
 * enables emission, then Update computes one colour per frame and hands it to each renderer, so
 * they all pulse in step. ColorAt works from its arguments alone and can be evaluated for any
 * time.
 */
#include "world/Info/EmissivePulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

ENGINE_COMPONENT(EmissivePulse) {
    type.Field("renderers", &EmissivePulse::renderers);
    type.Field("emissionColor", &EmissivePulse::emissionColor);
    type.Field("minIntensity", &EmissivePulse::minIntensity);
    type.Field("maxIntensity", &EmissivePulse::maxIntensity);
    type.Field("speed", &EmissivePulse::speed);
}

namespace {

// The sRGB transfer function, from linear to gamma-encoded.
float LinearToGamma(float v) {
    if (v <= 0.0f) return 0.0f;
    if (v <= 0.0031308f) return v * 12.92f;
    // An input of 0.5 gives about 0.735. Values above 1 are not capped, so 2.75 gives about 1.55.
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

void EmissivePulse::Awake() {
    if (renderers.empty()) {
        std::vector<MeshRenderer*> found;
        gameObject().GetComponentsInChildren<MeshRenderer>(found, true);
        for (MeshRenderer* r : found)
            renderers.emplace_back(r);
    }
    // Each renderer gets its own material copy once, with emission switched on.
    for (const Ref<MeshRenderer>& ref : renderers) {
        if (MeshRenderer* r = ref.Get()) {
            if (Material* m = r->material()) m->EnableKeyword("_EMISSION");
        }
    }
}

Color EmissivePulse::ColorAt(const Color& base, float minIntensity, float maxIntensity, float speed,
                             double gameTime) {
    // The phase is computed in double so that it stays precise as game time grows.
    const double s = std::sin(2.0 * M_PI * static_cast<double>(speed) * gameTime);
    const float a = std::clamp(0.5f * static_cast<float>(s) + 0.5f, 0.0f, 1.0f);
    // With the default fields at time 0 the sine is 0, a is 0.5 and the linear intensity is 1.375.
    // That encodes to about 1.15, so a red of 0.8 becomes about 0.92.
    const float g = LinearToGamma(minIntensity + (maxIntensity - minIntensity) * a);
    return Color(base.r * g, base.g * g, base.b * g, base.a * g);
}

void EmissivePulse::Update() {
    if (renderers.empty()) return;
    const Color c = ColorAt(emissionColor, minIntensity, maxIntensity, speed, Time::time());
    for (const Ref<MeshRenderer>& ref : renderers) {
        if (MeshRenderer* r = ref.Get()) r->SetEmissionOverride(c);
    }
}
