/*
 * Resolves what a renderer draws: its mesh, its material and its emission. Mesh lookups are cached
 * against the `mesh` field, and a per-renderer material copy is cached against the shared material
 * it came from, so assigning either public field directly takes effect at the next query. Enabled
 * renderers are kept in one process-wide list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/EnabledList.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
EnabledList<MeshRenderer>& Enabled() {
    static EnabledList<MeshRenderer> renderers;
    return renderers;
}
}  // namespace

ENGINE_COMPONENT(MeshRenderer) {
    type.Field("mesh", &MeshRenderer::mesh);
    type.Field("material", &MeshRenderer::materialAsset);
    type.Field("color", &MeshRenderer::color);
}

MeshRenderer::~MeshRenderer() {
    // Leaves the list if still in it, so allRenderers() holds no dangling pointer.
    if (slot_ != SIZE_MAX) OnDisable();
}

const Mesh* MeshRenderer::sharedMesh() {
    if (meshFromCode_) return resolvedMesh_.get();
    if (mesh != resolvedName_) {
        // The name is recorded even when Find returns null, so a bad name is looked up once, not
        // on every call.
        resolvedName_ = mesh;
        resolvedMesh_ = Mesh::Find(mesh);
    }
    return resolvedMesh_.get();
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> m) {
    meshFromCode_ = m != nullptr;
    resolvedMesh_ = std::move(m);
    // Forgetting the name forces a fresh lookup when null is passed. If `mesh` is empty too, the
    // names match and the null resolvedMesh_ stands.
    resolvedName_.clear();
    if (!meshFromCode_) sharedMesh();
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterialPtr() const {
    return materialAsset ? materialAsset.Shared() : Material::Default();
}

Material* MeshRenderer::sharedMaterial() const {
    return SharedMaterialPtr().get();
}

void MeshRenderer::SetSharedMaterial(AssetRef<Material> m) {
    materialAsset = std::move(m);
    // The copy and its edits are dropped even when the same material is set again.
    instance_.reset();
    instanceSource_.reset();
}

// The returned pointer lasts until the shared material is replaced and a new copy is made, or
// SetSharedMaterial drops it, so don't store it.
Material* MeshRenderer::material() {
    const std::shared_ptr<Material>& source = SharedMaterialPtr();
    if (!instance_ || instanceSource_ != source) {
        // The copy is a snapshot: later edits to the shared material don't reach it.
        instance_ = std::make_shared<Material>(*source);
        instanceSource_ = source;
    }
    return instance_.get();
}

const Material& MeshRenderer::drawMaterial() const {
    const Material* source = sharedMaterial();
    // A copy made from a material that has since been replaced (the field was assigned) is stale.
    if (instance_ && instanceSource_.get() == source) return *instance_;
    return *source;
}

void MeshRenderer::SetEmissionOverride(const Color& e) {
    emissionOverride_ = e;
    hasEmissionOverride_ = true;
}

void MeshRenderer::ClearEmissionOverride() {
    hasEmissionOverride_ = false;
}

Color MeshRenderer::emission() const {
    // The flag decides, not the colour, so a black override switches a glowing material's emission
    // off.
    return hasEmissionOverride_ ? emissionOverride_ : drawMaterial().EffectiveEmission();
}

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() {
    return Enabled().items();
}

void MeshRenderer::OnEnable() {
    Enabled().Add(this, slot_);
}

void MeshRenderer::OnDisable() {
    Enabled().Remove(slot_);
}

}  // namespace engine
