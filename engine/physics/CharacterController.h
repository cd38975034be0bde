// CharacterController: an upright capsule moved by game code, not by forces. Move() slides along
// walls, climbs steps up to `stepOffset`, refuses slopes steeper than `slopeLimit` and reports what
// it touched; gravity and jumping are the caller's business (add them to the motion).
//
//   velocity.y += Physics::gravity().y * dt;
//   const CollisionFlags flags = controller->Move(velocity * dt);   // metres this frame
//   if (controller->isGrounded()) velocity.y = -1;
//
// The capsule keeps `skinWidth` metres away from what it touches. It is a collider too: triggers see
// it, rays hit it (put it on a layer your queries mask out), and dynamic bodies bump into it.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

class CharacterController final : public Collider {
public:
    // Moves by `motion` (world space, metres) and returns what the capsule touched on the way.
    CollisionFlags Move(const Vec3& motion);

    // Touching ground at the end of the last Move.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Distance actually moved by the last Move divided by that frame's deltaTime, metres per second.
    const Vec3& velocity() const { return velocity_; }

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included, metres.
    float height() const { return height_; }
    void SetHeight(float height);
    float stepOffset() const { return stepOffset_; }  // metres
    void SetStepOffset(float metres) { stepOffset_ = metres < 0 ? 0 : metres; }
    float slopeLimit() const { return slopeLimit_; }  // degrees from horizontal
    void SetSlopeLimit(float degrees);
    float skinWidth() const { return skinWidth_; }  // metres
    void SetSkinWidth(float metres);

    ColliderGeometry Geometry() const override;

    static void Reflect(TypeBuilder<CharacterController>& type);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.08f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
