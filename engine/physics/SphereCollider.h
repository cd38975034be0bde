// SphereCollider: a sphere of `radius` metres; under a non-uniform scale the largest axis wins.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
