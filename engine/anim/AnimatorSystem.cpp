#include "engine/anim/AnimatorSystem.h"

#include "engine/core/Time.h"

namespace engine {

// After physics (100), whose interpolation of moving bodies shares this step.
ENGINE_SYSTEM(AnimatorSystem, 200, [](const EngineOptions&) { return std::make_unique<AnimatorSystem>(); });

AnimatorSystem::AnimatorSystem() {
    pending_.reserve(64);
}

void AnimatorSystem::OnAnimate(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    const std::vector<Animator*>& animators = Animator::enabledAnimators();
    // No game code runs inside this loop (events wait below), so the list cannot change under it.
    for (Animator* animator : animators)
        animator->Step(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt, pending_);
    if (pending_.empty()) return;
    Animator::Deliver(pending_);
    pending_.clear();
}

}  // namespace engine
