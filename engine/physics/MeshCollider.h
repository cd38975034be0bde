// MeshCollider: static triangle geometry from a mesh ("Box", "Plane", "Quad", ... or a mesh file, as
// MeshRenderer names them). Never a trigger and never part of a moving (non-kinematic) body; rays
// and casts see only the front faces.
#pragma once

#include <memory>
#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string mesh);
    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<MeshCollider>& type);

private:
    std::string mesh_;
    mutable std::shared_ptr<const Mesh> loaded_;
    mutable std::string loadedMesh_;
};

}  // namespace engine
