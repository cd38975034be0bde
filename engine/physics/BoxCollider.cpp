/*
 * Describes a box to the physics code: SetSize reports real changes through ShapeChanged, and
 * Geometry builds the description from the stored size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(BoxCollider, Collider) {
    BoxCollider::Reflect(type);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Box;
    g.center = center();
    // A size of -2 gives the same half extent as 2, namely 1.
    g.halfExtents = glm::abs(size_) * 0.5f;
    return g;
}

}  // namespace engine
