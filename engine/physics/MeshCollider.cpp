/*
 * Names a mesh and supplies its triangles through Geometry, looking them up on first use.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(MeshCollider, Collider) {
    MeshCollider::Reflect(type);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Field("mesh", &MeshCollider::mesh_);
}

void MeshCollider::SetMesh(std::string mesh) {
    if (mesh_ == mesh) return;
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderGeometry MeshCollider::Geometry() const {
    // A found mesh is reused until the name changes; a null result is not kept, so the next call
    // looks again.
    if (!loaded_ || loadedMesh_ != mesh_) {
        loaded_ = Mesh::Find(mesh_);
        loadedMesh_ = mesh_;
    }
    ColliderGeometry g;
    g.kind = ShapeKind::Mesh;
    g.mesh = loaded_;
    return g;
}

}  // namespace engine
