// CapsuleCollider: a capsule `height` metres end to end (caps included) of `radius` metres, along
// the local axis `direction` (0 X, 1 Y, 2 Z).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
