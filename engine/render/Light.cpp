#include "engine/render/Light.h"

#include "engine/core/Reflection.h"

namespace engine {
namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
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
    if (slot_ != SIZE_MAX) OnDisable();
}

const std::vector<Light*>& Light::allLights() {
    return Enabled();
}

void Light::OnEnable() {
    if (slot_ != SIZE_MAX) return;
    auto& list = Enabled();
    slot_ = list.size();
    list.push_back(this);
}

void Light::OnDisable() {
    if (slot_ == SIZE_MAX) return;
    auto& list = Enabled();
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
    slot_ = SIZE_MAX;
}

}  // namespace engine
