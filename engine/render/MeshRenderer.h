// MeshRenderer: draws a mesh (a primitive or a mesh file) with a material, tinted by `color`, at
// its object's transform. Renderers outside every camera's view are skipped (bounding sphere).
//
//   auto* r = go->AddComponent<MeshRenderer>();
//   r->mesh = "Sphere";
//   r->materialAsset = AssetRef<Material>::Load("Materials/Bulb");   // shared by path
//   r->material()->color = Color::Red();       // a per-renderer copy from now on
//   r->SetEmissionOverride({2, 1.6f, 1, 1});   // glow without touching any material
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;

class MeshRenderer final : public Behaviour {
public:
    // Designer fields ("mesh", "material", "color").
    std::string mesh;                  // a primitive name ("Box", ...) or a mesh file's content path
    AssetRef<Material> materialAsset;  // the shared material; null draws white lit
    Color color = Color::White();      // tint, multiplied into the material colour

    ~MeshRenderer() override;

    // The mesh `mesh` names (looked up again when the field changes); null when it names none.
    const Mesh* sharedMesh();
    // Draws this mesh instead of looking `mesh` up (generated geometry); null goes back to `mesh`.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    // This renderer's own copy of its material, made from the shared one on first call; from then
    // on the renderer draws with the copy until the shared material is replaced.
    Material* material();
    // The shared material asset (or the default white one); editing it changes every user.
    Material* sharedMaterial() const;
    void SetSharedMaterial(AssetRef<Material> material);
    // What the renderer draws with this frame: the copy when there is one, else the shared one.
    const Material& drawMaterial() const;

    // Emission for this renderer only, replacing its material's (on even when the material's
    // "_EMISSION" keyword is off). Allocates nothing.
    void SetEmissionOverride(const Color& emission);
    void ClearEmissionOverride();
    bool hasEmissionOverride() const { return hasEmissionOverride_; }
    // The emission drawn: the override, or the material's effective emission.
    Color emission() const;

    // Enabled renderers on active objects, in no particular order.
    static const std::vector<MeshRenderer*>& allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    const std::shared_ptr<Material>& SharedMaterialPtr() const;

    std::shared_ptr<const Mesh> resolvedMesh_;
    std::string resolvedName_;
    bool meshFromCode_ = false;
    std::shared_ptr<Material> instance_;
    // The shared material the copy was made from, held so its address cannot be reused.
    std::shared_ptr<const Material> instanceSource_;
    Color emissionOverride_ = Color::Black();
    bool hasEmissionOverride_ = false;
    size_t slot_ = SIZE_MAX;
};

}  // namespace engine
