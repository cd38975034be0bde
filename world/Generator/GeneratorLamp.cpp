/*
 * Drives a set of lights and glowing bulbs from the single flag isOn. Start applies the configured
 * value and SwitchOn sets it to true and applies it again.
 */
#include "world/Generator/GeneratorLamp.h"

#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

ENGINE_COMPONENT(GeneratorLamp) {
    type.Field("lights", &GeneratorLamp::lights);
    type.Field("bulbs", &GeneratorLamp::bulbs);
    type.Field("glow", &GeneratorLamp::glow);
    type.Field("isOn", &GeneratorLamp::isOn);
    type.Operation("SwitchOn", &GeneratorLamp::SwitchOn);
}

void GeneratorLamp::Start() {
    // Makes the scene match isOn from the start, whatever state the lights were saved in.
    Apply();
}

void GeneratorLamp::SwitchOn() {
    isOn = true;
    Apply();
}

void GeneratorLamp::Apply() {
    // Repeating this is harmless, and empty references are skipped. Code that writes isOn directly
    // must call it for the change to show.
    for (const Ref<Light>& ref : lights)
        if (Light* l = ref.Get()) l->SetEnabled(isOn);
    for (const Ref<MeshRenderer>& ref : bulbs) {
        MeshRenderer* r = ref.Get();
        if (!r) continue;
        if (isOn) {
            r->SetEmissionOverride(glow);
        } else {
            r->ClearEmissionOverride();
        }
    }
}
