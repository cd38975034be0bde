// BoxCollider: an oriented box, `size` metres along the object's local axes (before scale).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);
    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
