/*
 * Registers the light's designer fields and keeps the process-wide list of enabled lights, which
 * OnEnable joins and OnDisable leaves through slot_.
 */
#include "engine/render/Light.h"

#include "engine/core/EnabledList.h"
#include "engine/core/Reflection.h"

namespace engine {
namespace {
EnabledList<Light>& Enabled() {
    static EnabledList<Light> lights;
    return lights;
}
}  // namespace

template <>
struct EnumNames<LightType> {
    static const std::vector<std::pair<std::string, LightType>>& Get() {
        static const std::vector<std::pair<std::string, LightType>> names = {
            {"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}};
        return names;
    }
};

ENGINE_COMPONENT(Light) {
    type.Field("lightType", &Light::lightType);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("spotAngle", &Light::spotAngle);
}

Light::~Light() {
    // A light destroyed while still listed must leave the list, or allLights() would keep a
    // dangling pointer.
    if (slot_ != SIZE_MAX) OnDisable();
}

const std::vector<Light*>& Light::allLights() {
    // This is a reference to the list, so avoid enabling or disabling lights while looping over
    // it.
    return Enabled().items();
}

void Light::OnEnable() {
    Enabled().Add(this, slot_);
}

void Light::OnDisable() {
    Enabled().Remove(slot_);
}

}  // namespace engine
