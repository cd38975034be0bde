/*
 * Brings a looping animation to rest at a loop boundary instead of in mid-turn.
 * RequestStopGracefully starts a coroutine that reads the animator's normalized time once per
 * frame, and stopTask_ holds its handle so that a later request can replace it.
 */
#include "world/Hazards/SawController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

using namespace engine;

ENGINE_COMPONENT(SawController) {
    type.Field("animator", &SawController::animator);
    type.Field("layer", &SawController::layer);
    type.Field("freezeBySpeed", &SawController::freezeBySpeed);
    type.Field("idleStateName", &SawController::idleStateName);
    type.Field("crossfade", &SawController::crossfade);
    type.Field("maxWait", &SawController::maxWait);
    type.Operation("RequestStopGracefully", &SawController::RequestStopGracefully);
    type.Operation("Resume", &SawController::Resume);
}

void SawController::Awake() {
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void SawController::RequestStopGracefully() {
    if (!gameObject().activeInHierarchy()) return;
    // A second request restarts the wait from the loop that plays now.
    StopTask(stopTask_);
    stopTask_ = StartTask(CoStopGracefully());
}

void SawController::Resume() {
    if (Animator* anim = animator.Get()) anim->speed = 1.0f;
}

Task SawController::CoStopGracefully() {
    if (!animator) co_return;
    // The loop must be moving for normalizedTime to advance; on a frozen animator the wait below
    // would last the full maxWait.
    animator->speed = 1.0f;
    // The whole part of normalizedTime counts finished loops, so 3.4 gives 3 + 1 = 4 and the wait
    // ends once the current loop is complete.
    const float target = std::floor(animator->GetCurrentAnimatorStateInfo(layer).normalizedTime) + 1.0f;
    float waited = 0.0f;
    while (waited < maxWait) {
        // Fetched again after each suspension, because the animator can be destroyed between
        // frames.
        Animator* anim = animator.Get();
        if (!anim) co_return;
        if (anim->GetCurrentAnimatorStateInfo(layer).normalizedTime >= target) break;
        waited += Time::deltaTime();
        co_await NextFrame();
    }
    Animator* anim = animator.Get();
    if (!anim) co_return;
    if (freezeBySpeed) {
        anim->speed = 0.0f;
    } else if (!idleStateName.empty()) {
        if (anim->HasState(layer, idleStateName))
            anim->CrossFade(idleStateName, crossfade, layer, 0.0f);
        else
            anim->Play(idleStateName, layer, 0.0f);
    }
}
