// CarriedItem: the side of a world item that PlayerGearCarrier holds in hand (a gear, a fuel can, a
// valve handle or the kid). The carrier calls SetCarriedPhysics(true) right before parenting the
// item to the hand and SetCarriedPhysics(false) right after putting it back into the world; each
// item decides which of its bodies, colliders, agent and animator it switches. SwitchBodies does
// the common part:
//
//   void GearPickup::SetCarriedPhysics(bool carried) { SwitchBodies(carried, bodies, colliders); }
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// A local pose under a hand anchor: metres, Euler degrees, scale.
struct CarryPose {
    engine::Vec3 localPos{0.25f, -0.2f, 0.6f};
    engine::Vec3 localEuler{0, 0, 0};
    engine::Vec3 localScale{1, 1, 1};
};

class PlayerGearCarrier;

class CarriedItem : public engine::Behaviour {
public:
    // true: inert in the hand (no simulation, no collisions, out of the aim ray's way);
    // false: a free physical object again.
    virtual void SetCarriedPhysics(bool carried) = 0;
    // The item's own pose in hand, in place of the carrier's; none by default.
    virtual std::optional<CarryPose> OwnCarryPose() const { return std::nullopt; }

protected:
    // Bodies kinematic without gravity while carried (velocities zeroed), colliders off while
    // carried, and the object's layer "Ignore Raycast" while carried and "Default" afterwards.
    void SwitchBodies(bool carried, const std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                      const std::vector<engine::Ref<engine::Collider>>& colliders);
    // The scene's carrier, else the one on or under `player` (inactive ones included); null when
    // there is none.
    static PlayerGearCarrier* CarrierFor(engine::GameObject* player);
    // `rb` the object's own body when unset, `colliders` every collider under it (inactive ones
    // included) when empty.
    void FindOwnBodyParts(engine::Ref<engine::Rigidbody>& rb,
                          std::vector<engine::Ref<engine::Collider>>& colliders) const;
    // Every rigid body and collider under this object, inactive ones included.
    void CollectBodies(std::vector<engine::Ref<engine::Rigidbody>>& bodies,
                       std::vector<engine::Ref<engine::Collider>>& colliders) const;
};
