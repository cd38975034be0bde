/*
 * Holds a sphere's radius, registers it for reflection and hands it out as collider geometry,
 * calling ShapeChanged when the setter really alters it.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(SphereCollider, Collider) {
    SphereCollider::Reflect(type);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Sphere;
    g.center = center();
    // The sign is dropped, so a radius of -0.5 gives the same sphere as 0.5.
    g.radius = std::fabs(radius_);
    return g;
}

}  // namespace engine
