// The aiming rows, in precedence order. See InteractionRows.h for how to add one.
#include <array>

#include "enemy/Noise/NoisePickup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "foundation/Localization/L.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/InteractionRows.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/CarPartPickup.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Drawer/DrawerSlideController.h"
#include "world/Flashlight/BatteryPickup.h"
#include "world/Flashlight/FlashlightPickup.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Generator/GeneratorController.h"
#include "world/Generator/LeverSwitch.h"
#include "world/HideSpot/HideSpot.h"
#include "world/Info/NoInteract.h"
#include "world/Keys/KeyItem.h"
#include "world/Keys/ToolItem.h"
#include "world/Kid/KidPickup.h"
#include "world/Kid/RescueCarStation.h"
#include "world/Notes/NoteItem.h"

using namespace engine;

namespace {

using Lookup = bool (*)(const GameObject&);

template <class T>
bool HasUp(const GameObject& go) {
    return FindUp<T>(go) != nullptr;
}
template <class T>
bool HasSelf(const GameObject& go) {
    return FindSelf<T>(go) != nullptr;
}

// Kinds that still prompt under a NoInteract marker (searched up). To come: GearPickup,
// ValveController, ValveHitProxy, ToolPickup.
constexpr std::array<Lookup, 8> kPassNoInteract = {
    &HasUp<NoteItem>,         &HasUp<ToolItem>,  &HasUp<DrawerSlideController>, &HasUp<CarPartPickup>,
    &HasUp<CarRepairStation>, &HasUp<KidPickup>, &HasUp<FuelCanPickup>,         &HasUp<RescueCarStation>};

// What the fallback row offers the button for. To come up: ToolPickup, GearPickup.
constexpr std::array<Lookup, 15> kFallbackOffers = {&HasSelf<BatteryPickup>,
                                                    &HasSelf<KeyItem>,
                                                    &HasSelf<ToolItem>,
                                                    &HasSelf<NoteItem>,
                                                    &HasSelf<NoisePickup>,
                                                    &HasSelf<FlashlightPickup>,
                                                    &HasUp<DrawerSlideController>,
                                                    &HasUp<CarPartPickup>,
                                                    &HasUp<CarRepairStation>,
                                                    &HasUp<DoorController>,
                                                    &HasUp<DoubleDoorController>,
                                                    &HasUp<DoubleDoorController_Anim>,
                                                    &HasSelf<FuelCanPickup>,
                                                    &HasUp<KidPickup>,
                                                    &HasUp<RescueCarStation>};

// Kinds at which the gear drop button is not usable (searched up). To come: GearPlatformSlot,
// ValveController, a ValveHitProxy with its valve set.
constexpr std::array<Lookup, 0> kDropGuardBlocks = {};

template <size_t N>
bool AnyOf(const std::array<Lookup, N>& lookups, const GameObject& go) {
    for (Lookup lookup : lookups)
        if (lookup(go)) return true;
    return false;
}

// An item: the button, the line hidden and then its object info; the step finishes.
AimOutcome OfferItem(AimContext& c) {
    c.hub.ShowAction(true);
    c.hub.HideInfo();
    c.hub.MaybeShowObjectInfo(&c.target);
    c.hub.SetInteractAvailable(true);
    return AimOutcome::Finish;
}

// A hide spot: only the hide button that fits (enter outside, leave while hidden); the hub
// remembers the spot for the press.
AimOutcome RowHideSpot(AimContext& c) {
    HideSpot* spot = FindUp<HideSpot>(c.target);
    if (!spot) return AimOutcome::NoMatch;
    c.hub.currentHideSpot = spot;
    c.hub.ShowAction(false);
    c.hub.HideValveButtons();
    const bool hidden = c.hub.IsPlayerHidden();
    c.hub.SetHideButtons(!hidden, hidden);
    c.hub.HideInfo();
    c.hub.SetInteractAvailable(true);
    return AimOutcome::Finish;
}

AimOutcome RowNoInteract(AimContext& c) {
    if (!FindUp<NoInteract>(c.target) || AnyOf(kPassNoInteract, c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(false);
    c.hub.ForgetValve();
    c.hub.HideInfo();
    c.hub.SetInteractAvailable(false);
    return AimOutcome::Finish;
}

// A note: the button; the line stays as it was.
AimOutcome RowNote(AimContext& c) {
    if (!FindUp<NoteItem>(c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.hub.SetInteractAvailable(true);
    return AimOutcome::Finish;
}

AimOutcome RowToolItem(AimContext& c) {
    if (!FindUp<ToolItem>(c.target)) return AimOutcome::NoMatch;
    return OfferItem(c);
}

// The repaired car: the prompt to start it. An unfinished car is left to the fallback.
AimOutcome RowCarReady(AimContext& c) {
    const CarRepairStation* car = FindUp<CarRepairStation>(c.target);
    if (!car || !car->showFinishInteractWhenReady || !car->CanFinishNow()) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    if (car->readyInteractMessage.empty()) {
        c.hub.ShowOwnInfo(c.target);
    } else {
        c.hub.ShowPromptMessage(car->readyInteractMessage, InfoImportance::Important);
    }
    c.hub.SetInteractAvailable(true);
    return AimOutcome::Finish;
}

AimOutcome RowCarPart(AimContext& c) {
    if (!FindUp<CarPartPickup>(c.target)) return AimOutcome::NoMatch;
    return OfferItem(c);
}

AimOutcome RowKeyItem(AimContext& c) {
    if (!FindUp<KeyItem>(c.target) && !FindUp<BatteryPickup>(c.target) && !FindUp<FlashlightPickup>(c.target))
        return AimOutcome::NoMatch;
    return OfferItem(c);
}

AimOutcome RowFuelCan(AimContext& c) {
    if (!FindUp<FuelCanPickup>(c.target)) return AimOutcome::NoMatch;
    return OfferItem(c);
}

// The kid: the button; later rows decide the rest.
AimOutcome RowKid(AimContext& c) {
    if (!FindUp<KidPickup>(c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.flag = true;
    return AimOutcome::Continue;
}

// The rescue seat: the button only with the kid in arms, otherwise what the seat asks for.
AimOutcome RowRescueSeat(AimContext& c) {
    const RescueCarStation* seat = FindUp<RescueCarStation>(c.target);
    if (!seat) return AimOutcome::NoMatch;
    const PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    const bool kidInArms = carrier && carrier->HasKid();
    c.hub.ShowAction(kidInArms);
    if (kidInArms) {
        c.hub.HideInfo();
        c.flag = true;
    } else {
        c.hub.ShowPromptMessage(seat->needKidMsg, InfoImportance::Important);
    }
    return AimOutcome::Settle;
}

// The lever: always the button; while its generator is off, the line says to start it.
AimOutcome RowLever(AimContext& c) {
    const LeverSwitch* lever = FindUp<LeverSwitch>(c.target);
    if (!lever) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    const GeneratorController* gen = lever->generator.Get();
    if (!gen || gen->IsPowered) {
        c.hub.HideInfo();
    } else {
        c.hub.ShowPromptMessage(L::TrOr(lever->needGenMsg, "generator.turnon.required"),
                                InfoImportance::Important);
    }
    c.flag = true;
    return AimOutcome::Settle;
}

// The generator: the button only with fuel in hand and the engine off; the line always says how
// it stands.
AimOutcome RowGenerator(AimContext& c) {
    const GeneratorController* gen = FindUp<GeneratorController>(c.target);
    if (!gen) return AimOutcome::NoMatch;
    const PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    const bool offered = carrier && carrier->HasFuel() && !gen->IsPowered;
    c.hub.ShowAction(offered);
    if (gen->IsPowered) {
        c.hub.ShowPromptMessage(gen->poweredMsg.empty() ? "Jeneratör çalışıyor." : gen->poweredMsg,
                                InfoImportance::Normal);
    } else {
        c.hub.ShowPromptMessage(gen->needFuelMsg.empty() ? "Benzin bulmalısın." : gen->needFuelMsg,
                                InfoImportance::Important);
    }
    if (offered) c.flag = true;
    return AimOutcome::Settle;
}

AimOutcome RowDrawer(AimContext& c) {
    if (!FindUp<DrawerSlideController>(c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.hub.MaybeShowObjectInfo(&c.target);
    c.hub.SetInteractAvailable(true);
    return AimOutcome::Finish;
}

AimOutcome RowDoor(AimContext& c) {
    if (!FindUp<DoorController>(c.target)) return AimOutcome::NoMatch;
    return OfferItem(c);
}

AimOutcome RowAnimatorOpen(AimContext& c) {
    const Animator* anim = FindUp<Animator>(c.target);
    if (!anim) return AimOutcome::NoMatch;
    const bool hasOpen =
        anim->HasParameter("Open", AnimatorParameterType::Trigger) || anim->FindLayerWithState("Open") >= 0;
    if (!hasOpen) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.hub.HideInfo();
    c.flag = true;
    return AimOutcome::Settle;
}

// Only when no earlier row of this frame put the button up.
AimOutcome RowFallback(AimContext& c) {
    if (c.hub.ActionWanted()) return AimOutcome::NoMatch;
    const bool offered = AnyOf(kFallbackOffers, c.target);
    c.hub.ShowAction(offered);
    c.hub.ShowOwnInfo(c.target);
    if (offered) c.flag = true;
    return AimOutcome::Settle;
}

// The order is the precedence; the places of rows still to come are named where they go.
constexpr AimRow kAimRows[] = {
    {"HideSpot", &RowHideSpot, false, true},
    {"NoInteract", &RowNoInteract},
    // CodeLockable.
    {"Note", &RowNote},
    // ValveHandlePickup.
    {"ToolItem", &RowToolItem},  // ToolPickup is looked for first, in this row.
    {"CarReady", &RowCarReady},
    {"KeyItem", &RowKeyItem},  // also BatteryPickup and FlashlightPickup.
    {"FuelCan", &RowFuelCan},
    {"Drawer", &RowDrawer},
    {"CarPart", &RowCarPart},
    {"Door", &RowDoor},
    // GearPickup, GearBoardStation.
    {"Kid", &RowKid},
    {"RescueSeat", &RowRescueSeat},
    // The valve.
    {"Lever", &RowLever},
    {"Generator", &RowGenerator},
    // ToolUnlockableDoor, BreakableBarricade.
    {"AnimatorOpen", &RowAnimatorOpen},
    {"Fallback", &RowFallback},
};

}  // namespace

std::span<const AimRow> AimRows() {
    return kAimRows;
}

bool DropGuardAllows(const GameObject& target) {
    return !AnyOf(kDropGuardBlocks, target);
}
