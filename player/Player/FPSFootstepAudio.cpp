/*
 * Splits footstep timing over two callbacks that share one velocity sample: the fixed step
 * measures the body, and the frame update reads the speed and runs a countdown. When the countdown
 * reaches zero a clip is drawn and played, and the countdown restarts at a length set by posture.
 */
#include "player/Player/FPSFootstepAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player/FPSCharacterController.h"

using namespace engine;

ENGINE_COMPONENT(FPSFootstepAudio) {
    type.Field("audioSource", &FPSFootstepAudio::audioSource);
    type.Field("walkClips", &FPSFootstepAudio::walkClips);
    type.Field("crouchClips", &FPSFootstepAudio::crouchClips);
    type.Field("stepInterval", &FPSFootstepAudio::stepInterval);
    type.Field("controller", &FPSFootstepAudio::controller);
    type.Field("rb", &FPSFootstepAudio::rb);
    type.Operation("PlayFootstep", &FPSFootstepAudio::PlayFootstep);
}

namespace {
constexpr float kMinSpeed = 0.1f;  // m/s, horizontal
constexpr float kCrouchIntervalMul = 1.5f;
}  // namespace

void FPSFootstepAudio::FixedUpdate() {
    if (const Rigidbody* body = rb.Get()) velocity_.Sample(*body, Time::fixedDeltaTime());
}

void FPSFootstepAudio::Update() {
    const FPSCharacterController* body = controller.Get();
    if (!body || !rb) return;
    // Leaves the countdown as it was, so time in the air counts for nothing and the wait resumes
    // on landing.
    if (!body->isGrounded) return;
    if (velocity_.horizontalSpeed() > kMinSpeed) {
        stepTimer_ -= Time::deltaTime();
        if (stepTimer_ <= 0) {
            PlayFootstep();
            // Restarts from the full interval without carrying the overshoot, so one long frame
            // gives one step. The default 0.5 s becomes 0.75 s crouched.
            stepTimer_ = stepInterval * (body->isCrouching ? kCrouchIntervalMul : 1.0f);
        }
    } else {
        // With zero left, the first moving frame on the ground plays a step at once.
        stepTimer_ = 0;
    }
}

void FPSFootstepAudio::PlayFootstep() {
    const FPSCharacterController* body = controller.Get();
    const bool crouched = body && body->isCrouching;
    const std::vector<AssetRef<AudioClip>>& list = crouched && !crouchClips.empty() ? crouchClips : walkClips;
    const AssetRef<AudioClip>* pick =
        list.empty() ? nullptr : &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    // Catches both an empty list and a list slot with no clip assigned.
    if (!pick || !*pick) {
        Log::Warning("Footstep clip atanmadı!");
        return;
    }
    Log::Info("Oynatılan ses: " + (*pick)->name());
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(*pick);
}
