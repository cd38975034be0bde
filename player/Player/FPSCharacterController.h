// FPSCharacterController: the player's body. A capsule with a rigid body that walks where the
// movement joystick (or, on desktop, WASD and the arrow keys) points, crouches, jumps, keeps a
// ground flag and turns its yaw towards the look pivot. Other systems find the player through it
// and read `isCrouching` and `isGrounded`.
//
// Movement runs in the fixed step (the rigid body is moved by position, so gravity and collisions
// stay with the physics); the ground probe runs each frame. Speeds are metres per second.
#pragma once

#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "player/Player/FootstepVelocity.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Image;
class Joystick;
class Rigidbody;
class Transform;
struct RaycastHit;
}  // namespace engine

class FPSCharacterController : public engine::Behaviour {
public:
    float moveSpeed = 5.0f;  // a SpeedApplier overwrites it (with the speed upgrade in it)
    float jumpForce = 5.0f;  // upward impulse, newton-seconds
    float crouchHeight = 1.0f;
    float normalHeight = 2.0f;
    float crouchSpeed = 2.0f;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::CapsuleCollider> col;
    engine::Ref<engine::Animator> animator;  // taken from this object at scene start; gets "MoveSpeed"
    engine::Ref<engine::Transform> groundCheck;
    float groundCheckRadius = 0.3f;
    uint32_t groundLayer = 0;  // layer mask of what counts as ground
    bool isGrounded = true;
    bool isCrouching = false;
    float externalSpeedMul = 1.0f;
    engine::Ref<engine::Image> crouchImage;
    engine::AssetRef<engine::Texture> standingSprite;
    engine::AssetRef<engine::Texture> crouchingSprite;
    float joyXMul = 1.0f;  // -1 swaps left and right
    float joyYMul = 1.0f;  // -1 swaps forward and back
    float joystickDeadZone = 0.08f;
    engine::Ref<engine::Transform> moveOrientation;
    bool lockYawToOrientation = true;
    float yawFollowLerp = 20.0f;  // per second
    bool autoSelectMoveOrientation = true;
    engine::Ref<engine::Transform> cameraYawPivot;
    // Desktop: WASD and the arrow keys stand in for the joystick while it is centred.
    bool useKeyboard = true;
    // The physics moves a dynamic body to a requested position at once, so each step's walk is
    // first swept with the capsule and stops this far (metres) short of what is in the way, sliding
    // along it. Steps up to `moveStepHeight` metres above the feet are left to the contacts, which
    // lift the body's round bottom onto them; higher ones, and ceilings lower than the capsule,
    // stop the walk. The sweep follows the layer table and ignored pairs, as contacts do.
    float moveSkinWidth = 0.02f;
    float moveStepHeight = 0.3f;
    // Ground up to this steep (degrees from horizontal) is walkable: the body stands still on it
    // and walks up it; steeper ground is neither.
    float moveSlopeLimit = 40.0f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Upgrade factor x (crouchSpeed or moveSpeed) x externalSpeedMul. The upgrade factor is left
    // off moveSpeed once a SpeedApplier has written it, because the applier's value carries it.
    float GetCurrentSpeed() const;
    void Jump();
    // Standing up happens only where there is room above; otherwise the body stays crouched.
    void ToggleCrouch();
    void SetExternalSpeedMultiplier(float m);
    bool IsCrouching() const { return isCrouching; }
    bool IsGrounded() const { return isGrounded; }
    void UpdateCrouchUI(bool crouched);
    // Called by a SpeedApplier after it wrote `moveSpeed`: from then on the walking speed already
    // holds the speed upgrade.
    void MarkMoveSpeedIncludesUpgrade() { moveSpeedIncludesUpgrade_ = true; }

    // The joystick's (Horizontal, Vertical), or the desktop keys while the stick is centred.
    engine::Vec2 RawMoveInput() const;
    // RawMoveInput after the axis multipliers, the dead zone and the unit clamp.
    engine::Vec2 ReadMoveInput() const;
    // The transform whose yaw orients walking this step.
    engine::Transform& MoveOrientation();

    // The part of a horizontal walk `move` (metres) the capsule can make this step without running
    // into solid colliders, sliding along what it meets.
    engine::Vec3 SweepMove(const engine::Vec3& move) const;

    // The capsule as the body carries it now, in world space (metres); not valid without a body, a
    // capsule or with a capsule that does not stand upright.
    struct CapsuleShape {
        engine::Vec3 center{0.0f};
        float radius = 0;
        float halfHeight = 0;  // centre to the end of a cap
        bool valid = false;
    };
    CapsuleShape WorldCapsule() const;
    // Whether the walk may go on through a hit of its sweep (direction `dir`; `feet` the bottom
    // of the capsule): the hit is no higher than the step height and just past it lies ground no
    // higher than that and no steeper than the slope limit, which the contacts lift the body onto.
    bool StepsOnto(const engine::RaycastHit& hit, const engine::Vec3& dir, float feet) const;
    // The layers this body's layer collides with by the layer table.
    uint32_t CollidingLayers() const;
    // Whether the capsule stands on walkable ground now (not rising); its unit normal.
    bool WalkableGround(engine::Vec3& normal) const;
    // Whether the crouched capsule has room above it to stand up.
    bool RoomToStand() const;

private:
    // The transform the body turns towards; null when no yaw follow happens this step.
    engine::Transform* YawTarget() const;
    bool SwipeLookWithPivot() const;

    bool moveSpeedIncludesUpgrade_ = false;
    FootstepVelocity walkVelocity_;  // the body's walking velocity, metres per second
};
