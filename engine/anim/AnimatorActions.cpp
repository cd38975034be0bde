/*
 * Starts an animation by name and lets tasks wait for a state, frame by frame. PlayTriggerOrState
 * acts at once and returns the route it took; the waits poll the layer's current state. The finish
 * wait runs the entry wait first and builds on its outcome.
 */
#include "engine/anim/AnimatorActions.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorActionResult PlayTriggerOrState(Animator* animator, std::string_view trigger, std::string_view state,
                                        float normalizedTransition, MissingStateFallback fallback) {
    if (!animator) return {};
    if (!trigger.empty() && animator->HasParameter(trigger, AnimatorParameterType::Trigger)) {
        animator->ResetTrigger(trigger);
        animator->SetTrigger(trigger);
        return {AnimatorActionKind::Trigger, -1};
    }
    if (state.empty()) return {};
    const int layer = animator->FindLayerWithState(state);
    if (layer >= 0) {
        animator->CrossFade(state, normalizedTransition, layer, 0.0f);
        return {AnimatorActionKind::CrossFade, layer};
    }
    if (fallback == MissingStateFallback::Nothing) return {};
    animator->Play(state, 0, 0.0f);
    return {AnimatorActionKind::Play, 0};
}

namespace {

bool InState(const Animator& animator, int layer, const std::string& state) {
    return animator.GetCurrentAnimatorStateInfo(layer).IsName(state);
}

}  // namespace

// Reference and name are taken by value so that they live as long as the task. `outcome` is
// written once, at the end, and must still exist then.
Task CoWaitForStateEnter(Ref<Animator> animator, std::string state, int layer, float timeout,
                         StateWaitOutcome* outcome) {
    StateWaitOutcome result;
    // Like every gameplay wait: the frame's game time is counted, then the next frame is awaited.
    for (double t = 0; t < timeout;) {
        const Animator* a = animator.Get();
        if (!a) {
            result.animatorMissing = true;
            break;
        }
        if (InState(*a, layer, state)) {
            result.entered = true;
            break;
        }
        // With a time-out of 0.05 and frames of 0.02 s, the state is checked at 0, 0.02 and 0.04.
        t += Time::deltaTime();
        co_await NextFrame();
    }
    // Covers an animator destroyed during the last awaited frame, and a time-out of 0, which skips
    // the loop.
    if (!animator) result.animatorMissing = true;
    if (outcome) *outcome = result;
}

Task CoWaitForStateFinish(Ref<Animator> animator, std::string state, int layer, float enterTimeout,
                          float finishTimeout, StateWaitOutcome* outcome) {
    StateWaitOutcome result;
    co_await CoWaitForStateEnter(animator, state, layer, enterTimeout, &result);
    // An entry time-out does not stop here, so `finished` can be true while `entered` is false.
    if (!result.animatorMissing) {
        for (double t = 0; t < finishTimeout;) {
            const Animator* a = animator.Get();
            if (!a) {
                result.animatorMissing = true;
                break;
            }
            const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layer);
            // The name is tested again because the layer may have moved on; a looping state at 2.5
            // also counts.
            if (info.IsName(state) && info.normalizedTime >= 0.99f) {
                result.finished = true;
                break;
            }
            t += Time::deltaTime();
            co_await NextFrame();
        }
    }
    if (outcome) *outcome = result;
}

}  // namespace engine
