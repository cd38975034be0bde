/*
 * Fills and empties one slot while keeping filled, _currentId and _snappedInstance in step.
 * PlaceAny sets them and TakeBackTo clears them; a refusal by either leaves them as they were.
 * Filling and emptying resolve references first, since a found reveal object decides whether the
 * gear is swapped for a model or parented to the slot.
 */
#include "world/Gears/GearSlot.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Gears/GearBoardStation.h"
#include "world/Gears/GearPickup.h"

using namespace engine;

ENGINE_COMPONENT(GearSlot) {
    type.Field("requiredId", &GearSlot::requiredId);
    type.Field("revealVisual", &GearSlot::revealVisual);
    type.Field("snapPoint", &GearSlot::snapPoint);
    type.Field("pickupPrefab", &GearSlot::pickupPrefab);
    type.Field("debugLogs", &GearSlot::debugLogs);
    type.Field("filled", &GearSlot::filled);
    type.Field("_currentId", &GearSlot::_currentId);
    type.Field("board", &GearSlot::board);
}

namespace {

// Depth-first search that tests a child before its descendants and never tests the root itself.
// Null when no name matches.
GameObject* FindNamedBelow(const Transform& root, std::string_view name) {
    for (const Transform* child : root.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = FindNamedBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void GearSlot::Awake() {
    ResolveReferences();
}

void GearSlot::ResolveReferences() {
    if (resolved_) return;
    // Set before the lookups, so they run once even if they find nothing; a reveal object added
    // later is not picked up.
    resolved_ = true;
    if (!revealVisual) revealVisual = FindNamedBelow(transform(), "Reveal");
    if (!snapPoint) snapPoint = &transform();
    if (!board) board = GetComponentInParent<GearBoardStation>(true);
}

Vec3 GearSlot::AimPoint() const {
    const Transform* snap = snapPoint.Get();
    if (snap && snap->gameObject().activeInHierarchy()) return snap->position();
    return transform().position();
}

// Activates the object and its parents up to and including the slot, since an object under an
// inactive parent stays hidden. With slot > holder (off) > Reveal (off), Reveal is switched on,
// then holder, and the walk ends at the slot. The object must be at or under the slot, or the walk
// runs on to the root.
void GearSlot::SwitchOnUpToSlot(GameObject& from) {
    for (Transform* t = &from.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) t->gameObject().SetActive(true);
        if (t == &transform()) break;
    }
}

void GearSlot::MarkFilledAtStart() {
    ResolveReferences();
    // Taking the required id makes the slot count as correct at once: requiredId 3 gives
    // _currentId 3.
    _currentId = requiredId;
    filled = true;
    if (GameObject* reveal = revealVisual.Get()) SwitchOnUpToSlot(*reveal);
    if (debugLogs) Log::Info(Format("[GearSlot] StartFilled -> req={0}", requiredId));
}

bool GearSlot::PlaceAny(GearPickup* gp, float snapScale) {
    ResolveReferences();
    if (!gp || filled) return false;
    // Copied before the gear may be destroyed below; TakeBackTo needs the id to rebuild it.
    _currentId = gp->gearId;
    filled = true;
    if (GameObject* reveal = revealVisual.Get()) {
        SwitchOnUpToSlot(*reveal);
        if (debugLogs) Log::Info("[GearSlot] Reveal ON");
        Destroy(&gp->gameObject());
        _snappedInstance.Reset();
    } else {
        _snappedInstance = &gp->gameObject();
        Transform& t = gp->transform();
        // Parented first, so that the zero position, identity rotation and scale set next are
        // relative to the snap point.
        t.SetParent(snapPoint ? snapPoint.Get() : &transform(), false);
        t.SetLocalPositionAndRotation(Vec3(0.0f), Quat(1, 0, 0, 0));
        t.SetLocalScale(Vec3(snapScale));
        gp->SetCarriedPhysics(true);
        if (debugLogs) Log::Info(Format("[GearSlot] Snapped (id={0})", gp->gearId));
    }
    if (debugLogs) Log::Info(Format("[GearSlot] Placed -> id={0}, req={1}", _currentId, requiredId));
    return true;
}

bool GearSlot::TakeBackTo(PlayerGearCarrier* carrier) {
    ResolveReferences();
    if (!filled || !carrier) return false;
    if (carrier->HasAnything()) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowTemporaryInfo("Önce elini boşaltmalısın.", InfoImportance::Important, 1.0f);
        return false;
    }
    GameObject* reveal = revealVisual.Get();
    if (reveal && reveal->activeInHierarchy()) {
        const Prefab* prefab = pickupPrefab.Get();
        if (!prefab) {
            // The slot's own template wins over the board's. With neither, the take-back is
            // refused while the model is still shown and the slot still filled.
            if (GearBoardStation* b = board.Get()) prefab = b->GetPickupPrefabForId(_currentId);
        }
        if (!prefab) {
            Log::Warning(Format("[GearSlot] pickupPrefab yok (id={0}).", _currentId));
            return false;
        }
        GameObject* made = Instantiate(*prefab, transform().position(), transform().rotation());
        GearPickup* gear = made ? made->GetComponentInChildren<GearPickup>(true) : nullptr;
        if (!gear) {
            // An instance without a GearPickup is removed, so a refused attempt leaves no stray
            // object behind.
            if (made) Destroy(made);
            Log::Warning(Format("[GearSlot] pickupPrefab yok (id={0}).", _currentId));
            return false;
        }
        // The new gear gets the id that was placed, not the template's or the required one: gear 2
        // put into a slot that requires 5 comes back as gear 2.
        gear->gearId = _currentId;
        // If the carrier declines, the gear is left in the world as a free body. The slot still
        // empties and the method returns true.
        if (!carrier->TryPickupGear(gear)) gear->SetCarriedPhysics(false);
        reveal->SetActive(false);
    } else {
        GameObject* snapped = _snappedInstance.Get();
        GearPickup* gear = snapped ? snapped->GetComponent<GearPickup>() : nullptr;
        if (!gear) return false;
        gear->SetCarriedPhysics(true);
        gear->transform().SetParent(nullptr, true);
        if (!carrier->TryPickupGear(gear)) gear->SetCarriedPhysics(false);
    }
    _snappedInstance.Reset();
    filled = false;
    _currentId = -1;
    return true;
}
