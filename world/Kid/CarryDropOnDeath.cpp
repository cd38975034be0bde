/*
 * Casts a ray down from a given position to find the floor, then takes the kid and the gear out of
 * the carrier's hands and puts both at that one point.
 */
#include "world/Kid/CarryDropOnDeath.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "world/Kid/KidPickup.h"

using namespace engine;

namespace {

void PutDown(CarriedItem* item, const Vec3& point) {
    if (!item) return;
    Transform& t = item->transform();
    t.SetParent(nullptr, true);
    t.SetPosition(point);
    item->SetCarriedPhysics(false);
}

}  // namespace

void CarryDropOnDeath::TryDropAt(const Vec3& worldPos) {
    PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    if (!carrier) return;
    // Starting 0.25 higher keeps the ray from beginning inside the floor. With worldPos at floor
    // height 0 the hit is at 0 and the item lands at 0.05; without a hit within 2.0 it stays at
    // 0.25.
    const Vec3 start = worldPos + math::Up() * 0.25f;
    Vec3 point = start;
    RaycastHit hit;
    if (Physics::Raycast(start, -math::Up(), hit, 2.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        point = hit.point + math::Up() * 0.05f;
    PutDown(carrier->TakeKidFromHands(), point);
    PutDown(carrier->TakeFromHands(), point);
}
