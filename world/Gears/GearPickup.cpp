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
    FindBodyParts();
}

void GearPickup::FindBodyParts() {
    if (!rb) rb = GetComponent<Rigidbody>();
    if (colliders.empty()) {
        std::vector<Collider*> found;
        GetComponentsInChildren<Collider>(found, true);
        for (Collider* c : found)
            colliders.emplace_back(c);
    }
}

void GearPickup::Collect(GameObject* player) {
    PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    if (!carrier && player) {
        carrier = player->GetComponentInChildren<PlayerGearCarrier>();
        if (!carrier) carrier = player->GetComponent<PlayerGearCarrier>();
    }
    if (!carrier) {
        Log::Warning("[GearPickup] PlayerGearCarrier bulunamadı.");
        return;
    }
    const Vec3 at = transform().position();
    if (carrier->TryPickupGear(this) && pickSfx) AudioSource::PlayClipAtPoint(pickSfx, at, 1.0f);
}

void GearPickup::SetCarriedPhysics(bool carried) {
    FindBodyParts();
    std::vector<Ref<Rigidbody>> bodies;
    if (rb) bodies.push_back(rb);
    SwitchBodies(carried, bodies, colliders);
}
