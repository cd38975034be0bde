// The game's one way to start an animation by name and to wait for it.
//
//   // Fires the trigger when the animator has one of that name, else cross-fades into the state.
//   AnimatorActionResult r = PlayTriggerOrState(anim, "Pull", "Pull");
//
//   StateWaitOutcome wait;                          // in a task of the component
//   co_await CoWaitForStateFinish(anim, "Pull", 0, 0.75f, 1.5f, &wait);
//   if (!wait.finished) Log::Warning("[Lever] WaitForStateFinish timeout: Pull");
//
// State waits count the frame's game time (they stand still at time scale 0) and check the layer
// first at the moment they start, then once a frame. A state counts as entered once it is the
// layer's current state: during a cross-fade into it that is when the fade ends. An animator
// that is missing, or destroyed while waiting, ends the wait at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Animator;

enum class AnimatorActionKind : int32_t { None = 0, Trigger = 1, CrossFade = 2, Play = 3 };

struct AnimatorActionResult {
    AnimatorActionKind kind = AnimatorActionKind::None;
    int layer = -1;  // the layer cross-faded or played on
};

// What to do when neither the trigger nor any layer's state exists.
enum class MissingStateFallback : int32_t { PlayOnLayer0 = 0, Nothing = 1 };

// When `trigger` is not empty and the animator has a trigger parameter of that name: reset, then
// set it. Otherwise, when `state` is not empty: cross-fade into it on the first layer (from 0) that
// has it, over `normalizedTransition` of the state's length, from its start; when no layer has it,
// play it on layer 0 from its start (which the animator refuses with a warning), or do nothing.
AnimatorActionResult PlayTriggerOrState(Animator* animator, std::string_view trigger, std::string_view state,
                                        float normalizedTransition = 0.05f,
                                        MissingStateFallback fallback = MissingStateFallback::PlayOnLayer0);

struct StateWaitOutcome {
    bool animatorMissing = false;
    bool entered = false;   // the state became the layer's current state within the entry time-out
    bool finished = false;  // finish waits: then reached normalised time 0.99 within the finish time-out
};

// Waits until the layer's current state is `state` (by name or "Layer.State" path), for at most
// `timeout` seconds of game time.
Task CoWaitForStateEnter(Ref<Animator> animator, std::string state, int layer, float timeout,
                         StateWaitOutcome* outcome = nullptr);

// Waits for entry as above within `enterTimeout`, then, with a fresh count, until the layer is in
// the state at normalised time 0.99 or more, for at most `finishTimeout` seconds of game time.
Task CoWaitForStateFinish(Ref<Animator> animator, std::string state, int layer, float enterTimeout,
                          float finishTimeout, StateWaitOutcome* outcome = nullptr);

}  // namespace engine
