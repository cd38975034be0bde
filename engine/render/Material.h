// Material: how a surface looks, a data asset shared by every renderer that names it
// (content/Materials/<Name>.json, {"type": "Material", "color": [r,g,b,a], "emissionColor":
// [r,g,b,a], "emission": false, "texture": "Textures/x.png", "tiling": [1,1], "shader": "Lit"}).
//
//   renderer->sharedMaterial()->color = ...;   // changes every renderer using the asset
//   renderer->material()->color = ...;         // this renderer only (a copy made on first call)
//   material->EnableKeyword("_EMISSION");      // turns emissionColor on
//
// Colours are as designers pick them (display values); the renderer lights them in linear space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class MaterialShader : int32_t {
    Lit = 0,    // ambient, lights, emission and fog
    Unlit = 1,  // colour x texture, emission and fog; no lights
};

class Material final : public DataAsset {
public:
    Color color = Color::White();
    // Added on top of the lit colour while the "_EMISSION" keyword is on; may exceed 1.
    Color emissionColor = Color::Black();
    // The "_EMISSION" keyword, as the asset file's "emission" field spells it.
    bool emission = false;
    AssetRef<Texture> texture;  // null: plain colour
    Vec2 tiling{1.0f, 1.0f};    // texture repeats across the surface's 0..1 uv range
    MaterialShader shader = MaterialShader::Lit;

    // Shader keywords; "_EMISSION" drives `emission`, other names are only remembered.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // The emission this material adds: emissionColor when the keyword is on, black otherwise.
    Color EffectiveEmission() const { return emission ? emissionColor : Color(0, 0, 0, 0); }

    // A white lit material for renderers that name none.
    static const std::shared_ptr<Material>& Default();

private:
    std::vector<std::string> keywords_;
};

}  // namespace engine
