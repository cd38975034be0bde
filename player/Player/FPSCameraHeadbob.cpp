/*
 * Each frame picks one of three targets (rest, walking bob or idle breath) and eases the local
 * position part of the way there, so switching between them never snaps. Two phase timers drive
 * the sines, and Start must record the rest position before Update first moves the transform.
 */
#include "player/Player/FPSCameraHeadbob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player/FPSCharacterController.h"

using namespace engine;

ENGINE_COMPONENT(FPSCameraHeadbob) {
    type.Field("controller", &FPSCameraHeadbob::controller);
    type.Field("rb", &FPSCameraHeadbob::rb);
    type.Field("walkBobSpeed", &FPSCameraHeadbob::walkBobSpeed);
    type.Field("walkBobAmountY", &FPSCameraHeadbob::walkBobAmountY);
    type.Field("walkBobAmountX", &FPSCameraHeadbob::walkBobAmountX);
    type.Field("idleBreathSpeed", &FPSCameraHeadbob::idleBreathSpeed);
    type.Field("idleBreathAmount", &FPSCameraHeadbob::idleBreathAmount);
    type.Field("crouchMultiplier", &FPSCameraHeadbob::crouchMultiplier);
    type.Field("useJoystickFallback", &FPSCameraHeadbob::useJoystickFallback);
    type.Field("moveThreshold", &FPSCameraHeadbob::moveThreshold);
}

void FPSCameraHeadbob::Start() {
    if (!controller) controller = GetComponentInParent<FPSCharacterController>();
    if (!rb) {
        if (FPSCharacterController* c = controller.Get()) {
            rb = c->rb ? c->rb : Ref<Rigidbody>(c->GetComponent<Rigidbody>());
        }
    }
    startPos = transform().localPosition();
}

float FPSCameraHeadbob::MovementMeasure() const {
    float speed = 0.0f;
    if (const Rigidbody* body = rb.Get()) {
        const Vec3 v = body->velocity();
        speed = std::sqrt(v.x * v.x + v.z * v.z);
    }
    float stick = 0.0f;
    if (const FPSCharacterController* c = controller.Get(); c && useJoystickFallback) {
        stick = glm::length(c->RawMoveInput());
    }
    // Metres per second and stick deflection share one scale, so anything from 1 m/s up counts as
    // full walking.
    return std::min(1.0f, std::max(speed, stick));
}

void FPSCameraHeadbob::MoveTowards(const Vec3& target, float fraction) {
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition(p + (target - p) * fraction);
}

void FPSCameraHeadbob::Update() {
    const float dt = Time::deltaTime();
    const FPSCharacterController* c = controller.Get();
    if (c && !c->isGrounded) {
        // Neither timer advances in the air, so the bob resumes from its old phase on landing.
        MoveTowards(startPos, math::Clamp01(6.0f * dt));
        return;
    }
    const float m = MovementMeasure();
    if (m > moveThreshold) {
        // Phase speed grows with the measure: at the default 8, full walking gives 8 * 1.3 = 10.4
        // radians per second.
        walkTimer += dt * walkBobSpeed * (0.7f + 0.6f * m);
        const float crouch = c && c->isCrouching ? crouchMultiplier : 1.0f;
        const float ax = walkBobAmountX * crouch;
        const float ay = walkBobAmountY * crouch;
        // The sideways phase runs at half rate, giving one sway left and right per two vertical
        // bobs.
        const Vec3 target = startPos + Vec3(ax * std::cos(walkTimer / 2.0f), ay * std::sin(walkTimer), 0.0f);
        // At 60 frames per second this covers about a sixth of the gap; the clamp stops a frame
        // longer than 0.1 s from overshooting.
        MoveTowards(target, math::Clamp01(10.0f * dt));
    } else {
        idleTimer += dt * idleBreathSpeed;
        MoveTowards(startPos + Vec3(0.0f, idleBreathAmount * std::sin(idleTimer), 0.0f),
                    math::Clamp01(2.0f * dt));
        // The next walk starts from phase zero, while the breath keeps its phase through walking.
        walkTimer = 0.0f;
    }
}
