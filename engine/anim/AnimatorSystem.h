// AnimatorSystem: the frame's animation step. Every enabled animator on an active object advances
// on game time (or real time, by its update mode) and moves its transforms; then the events they
// passed are delivered, so an event's operation may play, enable or destroy animators safely.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/System.h"

namespace engine {

class AnimatorSystem final : public System {
public:
    AnimatorSystem();
    const char* Name() const override { return "AnimatorSystem"; }
    // `dt`: the frame's game seconds.
    void OnAnimate(float dt) override;
    void OnShutdown() override { pending_.clear(); }

private:
    std::vector<Animator::PendingEvent> pending_;
};

}  // namespace engine
