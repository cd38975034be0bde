// The aiming rows, in precedence order. See InteractionRows.h for how to add one.
#include <array>

#include "enemy/Noise/NoisePickup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "foundation/Localization/L.h"
#include "player/Interaction/InteractionRows.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/Tools/PlayerToolManager.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/CarPartPickup.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Drawer/DrawerSlideController.h"
#include "world/Flashlight/BatteryPickup.h"
#include "world/Flashlight/FlashlightPickup.h"
#include "world/HideSpot/HideSpot.h"
#include "world/Info/NoInteract.h"
#include "world/Keypad/CodeLockable.h"
#include "world/Keys/KeyItem.h"
#include "world/Keys/ToolItem.h"
#include "world/Notes/NoteItem.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Tools/ToolPickup.h"
#include "world/Tools/ToolUnlockableDoor.h"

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

// Kinds that still prompt under a NoInteract marker (searched up). To come: KidPickup, GearPickup,
// FuelCanPickup, RescueCarStation, ValveController, ValveHitProxy.
constexpr std::array<Lookup, 6> kPassNoInteract = {
    &HasUp<NoteItem>,      &HasUp<ToolItem>,         &HasUp<DrawerSlideController>,
    &HasUp<CarPartPickup>, &HasUp<CarRepairStation>, &HasUp<ToolPickup>};

// What the fallback row offers the button for. To come on the object itself: FuelCanPickup;
// up: GearPickup, KidPickup, RescueCarStation.
constexpr std::array<Lookup, 13> kFallbackOffers = {&HasSelf<BatteryPickup>,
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
                                                    &HasUp<ToolPickup>};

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

// A keypad, locked or not: the button; the locked text while locked. Later rows decide the rest.
AimOutcome RowCodeLock(AimContext& c) {
    const CodeLockable* lock = FindUp<CodeLockable>(c.target);
    if (!lock) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    if (lock->isUnlocked) {
        c.hub.HideInfo();
    } else {
        c.hub.ShowPromptMessage(L::TrOr(lock->lockedInfo, "codelock.locked.info"), InfoImportance::Important);
    }
    c.flag = true;
    return AimOutcome::Continue;
}

// A note: the button; the line stays as it was.
AimOutcome RowNote(AimContext& c) {
    if (!FindUp<NoteItem>(c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.hub.SetInteractAvailable(true);
    return AimOutcome::Finish;
}

AimOutcome RowToolItem(AimContext& c) {
    if (!FindUp<ToolPickup>(c.target) && !FindUp<ToolItem>(c.target)) return AimOutcome::NoMatch;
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

// A tool-gated object: the button with the right tool in hand, else its required-tool text.
AimOutcome OfferForTool(AimContext& c, ToolType required, const std::string& message, std::string_view key) {
    const PlayerToolManager* tools = FindToolManager();
    const bool match = tools && tools->currentTool == required;
    c.hub.ShowAction(match);
    if (match) {
        c.hub.HideInfo();
        c.flag = true;
    } else {
        c.hub.ShowPromptMessage(L::TrOr(message, key), InfoImportance::Important);
    }
    return AimOutcome::Settle;
}

AimOutcome RowToolDoor(AimContext& c) {
    const ToolUnlockableDoor* door = FindUp<ToolUnlockableDoor>(c.target);
    if (!door) door = FindDown<ToolUnlockableDoor>(c.target);
    if (!door) return AimOutcome::NoMatch;
    return OfferForTool(c, door->requiredTool, door->requiredToolMessage, "unlock.tool.required");
}

AimOutcome RowBarricade(AimContext& c) {
    const BreakableBarricade* barricade = FindUp<BreakableBarricade>(c.target);
    if (!barricade) return AimOutcome::NoMatch;
    return OfferForTool(c, barricade->requiredTool, barricade->requiredToolMessage,
                        "barricade.tool.required");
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
    {"CodeLock", &RowCodeLock},
    {"Note", &RowNote},
    // ValveHandlePickup.
    {"ToolItem", &RowToolItem},  // ToolPickup is looked for first, in this row.
    {"CarReady", &RowCarReady},
    {"KeyItem", &RowKeyItem},  // also BatteryPickup and FlashlightPickup.
    // FuelCanPickup.
    {"Drawer", &RowDrawer},
    {"CarPart", &RowCarPart},
    {"Door", &RowDoor},
    // GearPickup, GearBoardStation, KidPickup, RescueCarStation, the valve, LeverSwitch,
    // GeneratorController.
    {"ToolDoor", &RowToolDoor},
    {"Barricade", &RowBarricade},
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
