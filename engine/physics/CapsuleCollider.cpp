/*
 * Stores a capsule's size and axis and describes them to the simulation through Geometry. A setter
 * that changes a value calls ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(CapsuleCollider, Collider) {
    CapsuleCollider::Reflect(type);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    // Reflection binds the fields themselves, so values written this way pass through neither
    // SetDirection's range check nor ShapeChanged.
    type.Field("radius", &CapsuleCollider::radius_);
    type.Field("height", &CapsuleCollider::height_);
    type.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("[CapsuleCollider] '" + name() + "': direction must be 0, 1 or 2; kept " +
                     std::to_string(direction_));
        return;
    }
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Capsule;
    g.center = center();
    // A negative radius or height counts by its magnitude: -0.5 gives 0.5.
    g.radius = std::fabs(radius_);
    g.height = std::fabs(height_);
    // An axis stored past the check in SetDirection, such as 5, falls back to 1 (Y).
    g.axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    return g;
}

}  // namespace engine
