/*
 * Registers the material's asset fields and maps shader keywords onto its state. The emission
 * keyword lives in the `emission` flag alone, so the asset field and the keyword calls cannot
 * disagree; other names go into keywords_.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr std::string_view kEmission = "_EMISSION";
}

template <>
struct EnumNames<MaterialShader> {
    static const std::vector<std::pair<std::string, MaterialShader>>& Get() {
        static const std::vector<std::pair<std::string, MaterialShader>> names = {
            {"Lit", MaterialShader::Lit}, {"Unlit", MaterialShader::Unlit}};
        return names;
    }
};

ENGINE_DATA_ASSET(Material) {
    type.Field("color", &Material::color);
    type.Field("emissionColor", &Material::emissionColor);
    type.Field("emission", &Material::emission);
    type.Field("texture", &Material::texture);
    type.Field("tiling", &Material::tiling);
    type.Field("shader", &Material::shader);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keyword == kEmission) {
        emission = true;
        return;
    }
    // The check keeps each name in the list once, however often it is enabled.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (keyword == kEmission) {
        emission = false;
        return;
    }
    // Disabling a name that was never enabled removes nothing.
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    if (keyword == kEmission) return emission;
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// One mutable instance is shared by all callers, so editing it changes the look of every renderer
// that has no material of its own.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

}  // namespace engine
