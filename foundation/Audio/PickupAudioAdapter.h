// PickupAudioAdapter: the pick-up and drop sounds of an item object, played in 3D at its sound
// point. Designers bind OnPickedUp and OnDropped to the item's events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PickupAudioAdapter : public engine::Behaviour {
public:
    enum class PickupType : int32_t {
        Generic = 0,
        Flashlight = 1,
        Battery = 2,
        Note = 3,
        Key = 4,
        Ammo = 5,
        Custom = 6
    };

    PickupType type = PickupType::Generic;
    std::string customKey;                    // Custom: this key, or "pickup_generic" when empty
    engine::Ref<engine::Transform> sfxPoint;  // optional; the object's own position otherwise

    void OnPickedUp();
    // Plays "drop_generic" (designer operation "OnDropped").
    void OnDropped();
    // Plays `keyOverride` as it is, even when empty (designer operation "OnDroppedWithKey").
    void OnDropped(std::string_view keyOverride);
    // The sound point.
    engine::Vec3 P() const;
    // The key a pick-up of `type` plays.
    static std::string_view KeyFor(PickupType type, std::string_view customKey);
};
