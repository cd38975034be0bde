// FuelCanPickup: the fuel can the generator needs. The action button puts it in the player's hand
// (PlayerGearCarrier); while carried it is inert and its glow is off, so it stops drawing the eye.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "player/Carry/CarriedItem.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine
class EmissivePulse;

class FuelCanPickup : public CarriedItem {
public:
    engine::Ref<engine::Rigidbody> rb;                     // none: the object's own
    std::vector<engine::Ref<engine::Collider>> colliders;  // empty: all under the can
    bool overrideCarryPose = false;
    engine::Vec3 carryLocalPos{0.25f, -0.2f, 0.6f};  // metres
    engine::Vec3 carryLocalEuler{0, 0, 0};           // degrees
    engine::Vec3 carryLocalScale{1, 1, 1};
    bool toggleEmissivePulseOnCarry = true;
    engine::AssetRef<engine::AudioClip> pickSfx;

    void Awake() override;
    void Collect(engine::GameObject* player);
    void SetCarriedPhysics(bool carried) override;
    std::optional<CarryPose> OwnCarryPose() const override;
    void SetEmissiveActive(bool active);

private:
    void Gather();
    std::vector<engine::Ref<EmissivePulse>> emissives_;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
    bool gathered_ = false;
};
