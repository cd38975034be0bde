/*
 * Lets the fuel can be picked up and switches its physics and glow to match. Collect hands the can
 * to the carrier; SetCarriedPhysics turns the body, colliders and emission over together. Gather
 * caches the parts these steps share, and each user calls it first, so none of them depends on
 * Awake having run.
 */
#include "world/Generator/FuelCanPickup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "world/Info/EmissivePulse.h"

using namespace engine;

ENGINE_COMPONENT(FuelCanPickup) {
    type.Field("rb", &FuelCanPickup::rb);
    type.Field("colliders", &FuelCanPickup::colliders);
    type.Field("overrideCarryPose", &FuelCanPickup::overrideCarryPose);
    type.Field("carryLocalPos", &FuelCanPickup::carryLocalPos);
    type.Field("carryLocalEuler", &FuelCanPickup::carryLocalEuler);
    type.Field("carryLocalScale", &FuelCanPickup::carryLocalScale);
    type.Field("toggleEmissivePulseOnCarry", &FuelCanPickup::toggleEmissivePulseOnCarry);
    type.Field("pickSfx", &FuelCanPickup::pickSfx);
    type.Operation("SetEmissiveActive", &FuelCanPickup::SetEmissiveActive);
}

void FuelCanPickup::Awake() {
    Gather();
}

void FuelCanPickup::Gather() {
    if (gathered_) return;
    gathered_ = true;
    // Only the can's own object is searched for the body, while the pulses and renderers below are
    // gathered from its children too, inactive ones included.
    if (!rb) rb = gameObject().GetComponent<Rigidbody>();
    std::vector<Ref<Rigidbody>> none;
    CollectBodies(none, colliders);
    std::vector<EmissivePulse*> pulses;
    gameObject().GetComponentsInChildren<EmissivePulse>(pulses, true);
    for (EmissivePulse* p : pulses)
        emissives_.emplace_back(p);
    std::vector<MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers)
        renderers_.emplace_back(r);
}

void FuelCanPickup::Collect(GameObject* player) {
    PlayerGearCarrier* carrier = CarrierFor(player);
    if (!carrier) {
        Log::Warning("[FuelCanPickup] PlayerGearCarrier bulunamadı.");
        return;
    }
    // A refused pickup ends here without a sound.
    if (!carrier->TryPickupFuel(this)) return;
    if (pickSfx) AudioSource::PlayClipAtPoint(pickSfx, transform().position());
}

void FuelCanPickup::SetCarriedPhysics(bool carried) {
    Gather();
    SwitchBodies(carried, {rb}, colliders);
    // The glow is the inverse of being carried: off in hand, on again when released. With the
    // toggle off, emission is left alone.
    if (toggleEmissivePulseOnCarry) SetEmissiveActive(!carried);
}

std::optional<CarryPose> FuelCanPickup::OwnCarryPose() const {
    if (!overrideCarryPose) return std::nullopt;
    // A zero scale component would make the can vanish in hand.
    Vec3 scale = carryLocalScale;
    // Works on a copy, so the configured scale is unchanged. Only exact zeros are replaced: (1, 0,
    // 1) becomes (1, 0.001, 1), and negative components pass through.
    for (int i = 0; i < 3; ++i)
        if (scale[i] == 0) scale[i] = 0.001f;
    return CarryPose{carryLocalPos, carryLocalEuler, scale};
}

void FuelCanPickup::SetEmissiveActive(bool active) {
    Gather();
    // The pulses are disabled before black is written to the renderers, so an animated glow does
    // not go on running under the override. Black is written only when switching off.
    for (const Ref<EmissivePulse>& ref : emissives_)
        if (EmissivePulse* p = ref.Get()) p->SetEnabled(active);
    if (active) return;
    for (const Ref<MeshRenderer>& ref : renderers_)
        if (MeshRenderer* r = ref.Get()) r->SetEmissionOverride({0, 0, 0, 1});
}
