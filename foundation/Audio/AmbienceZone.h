// AmbienceZone: a trigger volume with its own ambience loop. When the player's collider (tagged
// "Player") enters, the scene's AmbienceDirector switches to this zone's loop; leaving switches back.
// Trigger events need a Rigidbody or a CharacterController on one side; the player's body has one.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AmbienceZone : public engine::Behaviour {
public:
    std::string ambienceKey = "basement_ambience";
    engine::Ref<engine::Transform> sfxPoint;  // optional; the zone's own position otherwise

    engine::Vec3 SoundPoint() const;
    // Makes the object's collider a trigger; content tools call it when they add a zone.
    void Reset();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
