// CarPartPickup: a car part lying in the world. The action button collects it into the player's
// one-part hand (PlayerCarParts), which switches the part's object off; a drop puts it back on the
// ground, upright or along the ground's slope; the repair station uses it up for good.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "world/CarParts/CarPartType.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class CarPartPickup : public engine::Behaviour {
public:
    CarPartType partType = CarPartType::Tire;
    engine::AssetRef<engine::AudioClip> pickupSfx;  // one-shot at the part, volume 0.8
    bool alignToGroundNormal = true;
    engine::Vec3 dropEulerOffset{0.0f};  // degrees, local, after the drop alignment

    void Awake() override;

    // The hub's press with the player object: into the hand, or a refusal while one is held.
    void Collect(engine::GameObject* collector);
    static std::string DisplayName(CarPartType t) { return CarPartDisplayName(t); }
    void OnPickedToHand();
    // Back into the world with its lowest point `skin` metres above `groundPoint` (world space).
    void DropAt(const engine::Vec3& groundPoint, const engine::Vec3& forwardHint,
                const engine::Vec3& groundNormal, float skin);
    void OnConsumed() { consumed_ = true; }
    bool IsConsumed() const { return consumed_; }

private:
    void FindBodyParts();

    engine::Ref<engine::Collider> col_;
    engine::Ref<engine::Rigidbody> rb_;
    engine::Ref<engine::Transform> originalParent_;
    bool consumed_ = false;
};
