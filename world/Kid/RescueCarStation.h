// RescueCarStation: the seat in the car where the carried kid is put. The kid is fixed at the seat
// for good (its pick-up is removed); the car may play an animation.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}
class PlayerGearCarrier;

class RescueCarStation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> seatPoint;  // none: this object
    engine::Vec3 localPos{0, 0, 0}, localEuler{0, 0, 0}, localScale{1, 1, 1};
    engine::Ref<engine::Animator> carAnimator;
    std::string carTrigger;
    engine::AssetRef<engine::AudioClip> placeSfx;
    std::string needKidMsg = "Önce çocuğu al.";  // also the hub's prompt
    bool debugLogs = false;
    // After a kid is seated; scene content binds what follows (the rescue quest).
    engine::EventList<> OnKidSeated;

    // True when the carried kid was seated.
    [[nodiscard]] bool TryPlaceKidFrom(PlayerGearCarrier* carrier);
};
