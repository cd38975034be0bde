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
    // Made every step, also with no input: the body's height stays with gravity and contacts.
    body->MovePosition(body->position() + SweepMove(direction * GetCurrentSpeed() * dt));

    if (!lockYawToOrientation) return;
    const Transform* target = YawTarget();
    if (!target) return;
    const Quat goal = math::AngleAxis(target->eulerAngles().y, math::Up());
    transform().SetRotation(math::Slerp(transform().rotation(), goal, math::Clamp01(yawFollowLerp * dt)));
}

Vec3 FPSCharacterController::SweepMove(const Vec3& move) const {
    const CapsuleCollider* capsule = col.Get();
    const Rigidbody* body = rb.Get();
    if (!capsule || !body || capsule->direction() != 1 || math::SqrMagnitude(move) < 1e-12f) return move;
    const float scale = transform().lossyScale().y;
    const float radius = capsule->radius() * scale;
    const float half = std::max(0.0f, capsule->height() * scale * 0.5f - radius);
    const Vec3 centre = body->position() + body->rotation() * (capsule->center() * scale);
    const Vec3 top = centre + Vec3(0.0f, half, 0.0f);
    const Vec3 bottom = centre - Vec3(0.0f, half - std::min(moveStepHeight, 2.0f * half), 0.0f);
    const uint32_t mask = ~(1u << gameObject().layer());

    Vec3 done(0.0f);
    Vec3 remaining = move;
    // Two slides are enough for a corner.
    for (int i = 0; i < 3; ++i) {
        const float distance = glm::length(remaining);
        if (distance < 1e-6f) break;
        const Vec3 dir = remaining / distance;
        RaycastHit hit;
        if (!Physics::CapsuleCast(bottom + done, top + done, radius, dir, hit, distance + moveSkinWidth, mask,
                                  QueryTriggerInteraction::Ignore)) {
            done += remaining;
            break;
        }
        // A floor or ceiling the capsule already touches is the contacts' business, not a wall.
        if (std::fabs(hit.normal.y) > 0.7f) {
            done += remaining;
            break;
        }
        const float travel = std::max(0.0f, hit.distance - moveSkinWidth);
        done += dir * travel;
        const Vec3 wall = Flatten(hit.normal);
        remaining = dir * (distance - travel);
        remaining -= wall * glm::dot(remaining, wall);
        remaining.y = 0.0f;
    }
    return done;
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
    isCrouching = !isCrouching;
    capsule->SetHeight(isCrouching ? crouchHeight : normalHeight);
    UpdateCrouchUI(isCrouching);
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
