#include "player/Player/FPSCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Player/KeyboardMoveAxes.h"
#include "player/Player/PlayerUpgrades.h"

using namespace engine;

ENGINE_COMPONENT(FPSCharacterController) {
    type.Field("moveSpeed", &FPSCharacterController::moveSpeed);
    type.Field("jumpForce", &FPSCharacterController::jumpForce);
    type.Field("crouchHeight", &FPSCharacterController::crouchHeight);
    type.Field("normalHeight", &FPSCharacterController::normalHeight);
    type.Field("crouchSpeed", &FPSCharacterController::crouchSpeed);
    type.Field("joystick", &FPSCharacterController::joystick);
    type.Field("rb", &FPSCharacterController::rb);
    type.Field("col", &FPSCharacterController::col);
    type.Field("animator", &FPSCharacterController::animator);
    type.Field("groundCheck", &FPSCharacterController::groundCheck);
    type.Field("groundCheckRadius", &FPSCharacterController::groundCheckRadius);
    type.Field("groundLayer", &FPSCharacterController::groundLayer);
    type.Field("isGrounded", &FPSCharacterController::isGrounded);
    type.Field("isCrouching", &FPSCharacterController::isCrouching);
    type.Field("externalSpeedMul", &FPSCharacterController::externalSpeedMul);
    type.Field("crouchImage", &FPSCharacterController::crouchImage);
    type.Field("standingSprite", &FPSCharacterController::standingSprite);
    type.Field("crouchingSprite", &FPSCharacterController::crouchingSprite);
    type.Field("joyXMul", &FPSCharacterController::joyXMul);
    type.Field("joyYMul", &FPSCharacterController::joyYMul);
    type.Field("joystickDeadZone", &FPSCharacterController::joystickDeadZone);
    type.Field("moveOrientation", &FPSCharacterController::moveOrientation);
    type.Field("lockYawToOrientation", &FPSCharacterController::lockYawToOrientation);
    type.Field("yawFollowLerp", &FPSCharacterController::yawFollowLerp);
    type.Field("autoSelectMoveOrientation", &FPSCharacterController::autoSelectMoveOrientation);
    type.Field("cameraYawPivot", &FPSCharacterController::cameraYawPivot);
    type.Field("useKeyboard", &FPSCharacterController::useKeyboard);
    type.Field("moveSkinWidth", &FPSCharacterController::moveSkinWidth);
    type.Field("moveStepHeight", &FPSCharacterController::moveStepHeight);
    type.Field("moveSlopeLimit", &FPSCharacterController::moveSlopeLimit);
    type.Operation("Jump", &FPSCharacterController::Jump);
    type.Operation("ToggleCrouch", &FPSCharacterController::ToggleCrouch);
    type.Operation("SetExternalSpeedMultiplier", &FPSCharacterController::SetExternalSpeedMultiplier);
}

namespace {

// Drops the vertical part and normalises; zero when nothing horizontal is left.
Vec3 Flatten(Vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

float UpgradeFactor() {
    const PlayerUpgrades* upgrades = PlayerUpgrades::Instance.Get();
    return upgrades ? 1.0f + upgrades->speedPerLevel * static_cast<float>(upgrades->speedLevel) : 1.0f;
}

}  // namespace

void FPSCharacterController::Start() {
    if (auto* body = GetComponent<Rigidbody>()) rb = body;
    if (auto* capsule = GetComponent<CapsuleCollider>()) col = capsule;
    if (auto* anim = GetComponent<Animator>()) animator = anim;
    if (Rigidbody* body = rb.Get()) {
        body->SetInterpolation(RigidbodyInterpolation::Interpolate);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    }
    if (CapsuleCollider* capsule = col.Get()) capsule->SetHeight(normalHeight);
    UpdateCrouchUI(isCrouching);
}

Vec2 FPSCharacterController::RawMoveInput() const {
    Vec2 raw(0.0f);
    if (const Joystick* stick = joystick.Get()) raw = {stick->Horizontal(), stick->Vertical()};
    if (useKeyboard && raw == Vec2(0.0f)) raw = KeyboardMoveAxes::Read();
    return raw;
}

Vec2 FPSCharacterController::ReadMoveInput() const {
    const Vec2 raw = RawMoveInput();
    Vec2 in(raw.x * joyXMul, raw.y * joyYMul);
    const float sqr = glm::dot(in, in);
    if (sqr < joystickDeadZone * joystickDeadZone) return Vec2(0.0f);
    if (sqr > 1.0f) {
        const float length = std::sqrt(sqr);
        in = length > 1e-5f ? in / length : Vec2(0.0f);
    }
    return in;
}

bool FPSCharacterController::SwipeLookWithPivot() const {
    return cameraYawPivot && GameSettings::lookControl() == LookControlType::Swipe;
}

Transform& FPSCharacterController::MoveOrientation() {
    if (autoSelectMoveOrientation) return SwipeLookWithPivot() ? *cameraYawPivot.Get() : transform();
    return moveOrientation ? *moveOrientation.Get() : transform();
}

Transform* FPSCharacterController::YawTarget() const {
    if (autoSelectMoveOrientation) return SwipeLookWithPivot() ? cameraYawPivot.Get() : nullptr;
    return moveOrientation.Get();
}

void FPSCharacterController::FixedUpdate() {
    Rigidbody* body = rb.Get();
    if (body) walkVelocity_.Sample(*body, Time::fixedDeltaTime());
    if (GameSettings::isSettingsOpen || !body) return;

    const Vec2 in = ReadMoveInput();
    const Transform& orientation = MoveOrientation();
    const Vec3 forward = Flatten(orientation.forward());
    const Vec3 right = Flatten(orientation.right());
    Vec3 direction = forward * in.y + right * in.x;
    if (math::SqrMagnitude(direction) > 1.0f) direction = glm::normalize(direction);

    const float dt = Time::fixedDeltaTime();
    Vec3 want = direction * GetCurrentSpeed() * dt;
    Vec3 ground(0.0f);
    const bool standing = WalkableGround(ground);
    // On walkable ground the walk follows the surface, so it climbs a ramp at its speed instead of
    // pushing into it.
    if (standing) want.y = -(ground.x * want.x + ground.z * want.z) / ground.y;
    const Vec3 move = SweepMove(want);
    if (standing) {
        // The part of gravity along the surface is taken back before the step adds it, so the body
        // stands still on a slope rather than sliding down it.
        const Vec3 g = Physics::gravity();
        const Vec3 along = g - ground * glm::dot(g, ground);
        const Vec3 v = body->velocity();
        body->SetVelocity(Vec3(0.0f, std::max(v.y, 0.0f), 0.0f) - along * dt);
    }
    // Made every step, also with no input: the body's height stays with gravity and contacts.
    body->MovePosition(body->position() + move);

    if (!lockYawToOrientation) return;
    const Transform* target = YawTarget();
    if (!target) return;
    const Quat goal = math::AngleAxis(target->eulerAngles().y, math::Up());
    // Through the body, so that the turn is drawn interpolated like the walk.
    body->MoveRotation(math::Slerp(body->rotation(), goal, math::Clamp01(yawFollowLerp * dt)));
}

FPSCharacterController::CapsuleShape FPSCharacterController::WorldCapsule() const {
    CapsuleShape shape;
    const CapsuleCollider* capsule = col.Get();
    const Rigidbody* body = rb.Get();
    if (!capsule || !body) return shape;
    // The radius follows the horizontal scale, the height the vertical one.
    const Vec3 lossy = transform().lossyScale();
    const Vec3 scale = glm::abs(lossy);
    shape.radius = capsule->radius() * std::max(scale.x, scale.z);
    shape.halfHeight = std::max(capsule->height() * scale.y * 0.5f, shape.radius);
    shape.center = body->position() + body->rotation() * (capsule->center() * lossy);
    shape.valid = capsule->direction() == 1;
    return shape;
}

Vec3 FPSCharacterController::SweepMove(const Vec3& move) const {
    const Rigidbody* body = rb.Get();
    const CapsuleShape shape = WorldCapsule();
    if (!body || !shape.valid || math::SqrMagnitude(move) < 1e-12f) return move;
    const float segment = shape.halfHeight - shape.radius;

    Vec3 done(0.0f);
    Vec3 remaining = move;
    // Two slides are enough for a corner.
    for (int i = 0; i < 3; ++i) {
        const float distance = glm::length(remaining);
        if (distance < 1e-6f) break;
        const Vec3 dir = remaining / distance;
        RaycastHit hit;
        if (!body->SweepCapsule(shape.center + done, segment, shape.radius, dir, distance + moveSkinWidth,
                                hit) ||
            StepsOnto(hit, dir, shape.center.y + done.y - shape.halfHeight)) {
            done += remaining;
            break;
        }
        const float travel = std::max(0.0f, hit.distance - moveSkinWidth);
        done += dir * travel;
        const Vec3 wall = Flatten(hit.normal);
        remaining = dir * (distance - travel);
        if (wall == Vec3(0.0f)) break;
        remaining -= wall * glm::dot(remaining, wall);
    }
    return done;
}

bool FPSCharacterController::StepsOnto(const RaycastHit& hit, const Vec3& dir, float feet) const {
    // Met above the step height: a wall, a ledge too tall, a beam or a ceiling lower than the capsule.
    constexpr float kTolerance = 0.01f;
    if (hit.point.y - feet > moveStepHeight + kTolerance) return false;
    // Met low: where the foot would go just past the contact, is there ground no higher than the
    // step height and no steeper than the slope limit? (A step's top, or a ramp.)
    Vec3 across(dir.x, 0.0f, dir.z);
    across = glm::length(across) > 1e-5f ? glm::normalize(across) * 0.03f : Vec3(0.0f);
    const Vec3 top(hit.point.x + across.x, feet + moveStepHeight + 0.05f, hit.point.z + across.z);
    const Vec3 bottom(top.x, feet - 0.05f, top.z);
    RaycastHit ground;
    if (!Physics::Linecast(top, bottom, ground, CollidingLayers(), QueryTriggerInteraction::Ignore))
        return false;
    return ground.point.y - feet <= moveStepHeight + kTolerance &&
           ground.normal.y >= std::cos(moveSlopeLimit * math::kDeg2Rad) - 1e-3f;
}

uint32_t FPSCharacterController::CollidingLayers() const {
    const int own = gameObject().layer();
    uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (!Physics::GetIgnoreLayerCollision(own, layer)) mask |= 1u << layer;
    }
    return mask;
}

bool FPSCharacterController::WalkableGround(Vec3& normal) const {
    const Rigidbody* body = rb.Get();
    const CapsuleShape shape = WorldCapsule();
    if (!body || !shape.valid) return false;
    // Rising (a jump, a push up a step) or falling: not standing.
    if (std::fabs(body->velocity().y) > 1.0f) return false;
    // From a little above, so that a capsule resting a hair inside the ground still finds it.
    constexpr float kLift = 0.05f, kReach = 0.08f;
    const float segment = shape.halfHeight - shape.radius;
    RaycastHit hit;
    if (!body->SweepCapsule(shape.center + Vec3(0.0f, kLift, 0.0f), segment, shape.radius, -math::Up(),
                            kLift + kReach, hit))
        return false;
    if (hit.normal.y < std::cos(moveSlopeLimit * math::kDeg2Rad) - 1e-3f) return false;
    normal = glm::normalize(hit.normal);
    return true;
}

void FPSCharacterController::Update() {
    if (const Transform* probe = groundCheck.Get()) {
        isGrounded = Physics::CheckSphere(probe->position(), groundCheckRadius, groundLayer,
                                          QueryTriggerInteraction::UseGlobal);
    }
    // The walk moves the body by position, so its own velocity lacks it: take the step's displacement.
    if (Animator* anim = animator.Get(); anim && rb)
        anim->SetFloat("MoveSpeed", walkVelocity_.horizontalSpeed());
}

void FPSCharacterController::OnCollisionEnter(const Collision& collision) {
    if (collision.contactCount() > 0 && collision.contacts[0].normal.y > 0.5f) isGrounded = true;
}

float FPSCharacterController::GetCurrentSpeed() const {
    const float upgrade = UpgradeFactor();
    if (isCrouching) return upgrade * crouchSpeed * externalSpeedMul;
    return (moveSpeedIncludesUpgrade_ ? 1.0f : upgrade) * moveSpeed * externalSpeedMul;
}

void FPSCharacterController::Jump() {
    Rigidbody* body = rb.Get();
    if (!isGrounded || !body) return;
    Vec3 v = body->velocity();
    v.y = 0.0f;
    body->SetVelocity(v);
    body->AddForce(Vec3(0.0f, jumpForce, 0.0f), ForceMode::Impulse);
    isGrounded = false;
}

void FPSCharacterController::ToggleCrouch() {
    CapsuleCollider* capsule = col.Get();
    if (!capsule) return;
    if (isCrouching && !RoomToStand()) return;  // stays crouched under a low ceiling
    const float before = capsule->height();
    isCrouching = !isCrouching;
    capsule->SetHeight(isCrouching ? crouchHeight : normalHeight);
    // Standing up grows the capsule about its centre: lift the body by half the growth so the feet
    // stay where they were instead of ending inside the floor.
    const float growth = capsule->height() - before;
    if (Rigidbody* body = rb.Get(); body && growth > 0.0f) {
        const float lift = 0.5f * growth * std::fabs(transform().lossyScale().y);
        body->MovePosition(body->position() + Vec3(0.0f, lift, 0.0f));
    }
    UpdateCrouchUI(isCrouching);
}

bool FPSCharacterController::RoomToStand() const {
    const Rigidbody* body = rb.Get();
    const CapsuleCollider* capsule = col.Get();
    const CapsuleShape shape = WorldCapsule();
    if (!body || !capsule || !shape.valid) return true;
    // Standing keeps the feet and raises the top by the difference in height: sweep the crouched
    // capsule up that far.
    const float rise = (normalHeight - capsule->height()) * std::fabs(transform().lossyScale().y);
    if (rise <= 0.0f) return true;
    RaycastHit hit;
    return !body->SweepCapsule(shape.center, shape.halfHeight - shape.radius, shape.radius, math::Up(),
                               rise + moveSkinWidth, hit);
}

void FPSCharacterController::SetExternalSpeedMultiplier(float m) {
    externalSpeedMul = std::max(0.01f, m);
}

void FPSCharacterController::UpdateCrouchUI(bool crouched) {
    Image* image = crouchImage.Get();
    if (!image) return;
    const AssetRef<Texture>& sprite = crouched ? crouchingSprite : standingSprite;
    if (sprite) image->sprite = sprite;
}
