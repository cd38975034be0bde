// KidPickup: the kid the player finds and carries to the rescue seat. A character with its own
// agent, animation and bodies, all switched off while it is carried or seated.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "player/Carry/CarriedItem.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

class KidPickup : public CarriedItem {
public:
    engine::Ref<engine::Rigidbody> mainRb;                         // none: the kid's own
    std::vector<engine::Ref<engine::Rigidbody>> extraRigidbodies;  // empty: all under the kid
    std::vector<engine::Ref<engine::Collider>> colliders;          // empty: all under the kid
    engine::Ref<engine::Animator> animator;                        // none: the first under the kid
    engine::Ref<engine::NavMeshAgent> agent;                       // none: the first under the kid
    engine::AssetRef<engine::AudioClip> pickSfx;

    void Awake() override;
    void Collect(engine::GameObject* player);
    void SetCarriedPhysics(bool carried) override;

private:
    void Gather();
    bool gathered_ = false;
};
