/*
 * Moves a loose gear between the world and the carrier's hand. Collect finds the carrier and asks
 * it to take the gear, while SetCarriedPhysics switches the gear's body and colliders between the
 * two states.
 */
#include "world/Gears/GearPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/PlayerGearCarrier.h"

using namespace engine;

ENGINE_COMPONENT(GearPickup) {
    type.Field("gearId", &GearPickup::gearId);
    type.Field("rb", &GearPickup::rb);
    type.Field("colliders", &GearPickup::colliders);
    type.Field("pickSfx", &GearPickup::pickSfx);
}

void GearPickup::Awake() {
    FindOwnBodyParts(rb, colliders);
}

void GearPickup::Collect(GameObject* player) {
    PlayerGearCarrier* carrier = CarrierFor(player);
    if (!carrier) {
        Log::Warning("[GearPickup] PlayerGearCarrier bulunamadı.");
        return;
    }
    // Read before the pickup, because taking the gear may move it; the sound then plays where the
    // gear lay.
    const Vec3 at = transform().position();
    if (carrier->TryPickupGear(this) && pickSfx) AudioSource::PlayClipAtPoint(pickSfx, at, 1.0f);
}

void GearPickup::SetCarriedPhysics(bool carried) {
    // Looked up again here so that the switch also works before Awake has run.
    FindOwnBodyParts(rb, colliders);
    std::vector<Ref<Rigidbody>> bodies;
    if (rb) bodies.push_back(rb);
    SwitchBodies(carried, bodies, colliders);
}
