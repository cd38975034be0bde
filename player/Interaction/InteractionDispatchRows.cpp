// The dispatch rows, in precedence order. See InteractionRows.h for how to add one.
#include <algorithm>

#include "enemy/Noise/NoisePickup.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "foundation/Localization/L.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/InteractionRows.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/Tools/PlayerToolManager.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/CarPartPickup.h"
#include "world/CarParts/PlayerCarParts.h"
#include "world/Door/DoorController.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Drawer/DrawerSlideController.h"
#include "world/Flashlight/BatteryPickup.h"
#include "world/Flashlight/FlashlightPickup.h"
#include "world/Gears/GearBoardStation.h"
#include "world/Gears/GearPickup.h"
#include "world/Gears/GearSlot.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Generator/GeneratorController.h"
#include "world/Generator/LeverSwitch.h"
#include "world/Keypad/CodeLockable.h"
#include "world/Keypad/CodePanelUI.h"
#include "world/Keys/KeyItem.h"
#include "world/Keys/ToolItem.h"
#include "world/Kid/KidPickup.h"
#include "world/Kid/RescueCarStation.h"
#include "world/Notes/NoteItem.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Tools/ToolPickup.h"
#include "world/Tools/ToolUnlockableDoor.h"
#include "world/Valves/ValveController.h"
#include "world/Valves/ValveHandlePickup.h"
#include "world/Victory/GameEndController.h"

using namespace engine;

namespace {

// A keypad, locked or not: the scene's code panel opens for it, and the keypad camera comes on.
DispatchOutcome RowCodeLock(DispatchContext& c) {
    // FindUp starts at the hit object and goes up its parents, so a press on a single key of the
    // keypad still finds the lock. The lock's state is not asked here.
    CodeLockable* lock = FindUp<CodeLockable>(c.target);
    if (!lock) return DispatchOutcome::NoMatch;
    if (CodePanelUI* panel = FindObjectOfType<CodePanelUI>(true)) {
        // The panel is told which lock it works for, so one panel in the scene can serve several
        // keypads. With no panel found, the press is logged and still counts as handled.
        panel->OpenPanel(lock);
    } else {
        Log::Error("[RaycastInteractor] CodePanelUI sahnede yok.");
    }
    c.hub.ClearInteractionState();
    if (GameObject* keypadCamera = GameObject::Find("keypadcamera")) {
        if (Camera* camera = keypadCamera->GetComponent<Camera>()) camera->SetEnabled(true);
    }
    // Keep, because the hub's state was already cleared above; Clear would run the same reset a
    // second time.
    return DispatchOutcome::Keep;
}

// The repaired car: the press starts the finish.
DispatchOutcome RowCarFinish(DispatchContext& c) {
    const CarRepairStation* car = FindUp<CarRepairStation>(c.target);
    // A car that cannot finish yet gives NoMatch rather than Clear. The walk then goes on to the
    // CarPlace row, which looks up the same component and puts parts in.
    if (!car || !car->CanFinishNow()) return DispatchOutcome::NoMatch;
    GameEndController* end = GameEndController::Instance.Get();
    // The scene search runs only when the instance reference is empty.
    if (!end) end = FindObjectOfType<GameEndController>(true);
    if (end) {
        end->StartFinishSequence();
    } else {
        Log::Error("[GameEnd] GameEndController sahnede yok!");
    }
    return DispatchOutcome::Clear;
}

// The hub's aim ray cast again, as the aiming step cast it; false without a camera or a hit.
bool AimAgain(const RaycastInteractor& hub, RaycastHit& hit) {
    const Camera* cam = hub.fpsCamera.Get();
    // The ray must keep the same distance, layers and trigger setting as the hub's AimStep. If
    // they differed, the hit point could lie on something the player was never offered.
    if (!cam) return false;
    const Transform& eye = cam->transform();
    return Physics::Raycast(eye.position(), eye.forward(), hit, hub.interactDistance,
                            Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore) &&
           hit.collider;
}

// The carrier under the player object, else on it; null without either.
PlayerGearCarrier* CarrierOf(GameObject* player) {
    if (!player) return nullptr;
    // The children are searched first, so a carrier there wins over one on the player object
    // itself.
    if (PlayerGearCarrier* carrier = player->GetComponentInChildren<PlayerGearCarrier>()) return carrier;
    return player->GetComponent<PlayerGearCarrier>();
}

// The player may be null here and is handed on as it is. Whatever Collect does with it, the press
// is spent and no later row runs.
DispatchOutcome RowValveHandle(DispatchContext& c) {
    ValveHandlePickup* handle = FindUp<ValveHandlePickup>(c.target);
    if (!handle) return DispatchOutcome::NoMatch;
    handle->Collect(c.player);
    return DispatchOutcome::Clear;
}

// This row stands before GearBoard in the table, so a target with both a gear pickup and a board
// at or above it goes to the pickup, and the board is not asked.
DispatchOutcome RowGearPickup(DispatchContext& c) {
    GearPickup* gear = FindUp<GearPickup>(c.target);
    if (!gear) return DispatchOutcome::NoMatch;
    gear->Collect(c.player);
    return DispatchOutcome::Clear;
}

// The gear board: a gear in hand goes into the empty slot nearest the aim; with empty hands the
// gear of the filled slot nearest the aim comes back. The board's own message stays on the line.
DispatchOutcome RowGearBoard(DispatchContext& c) {
    GearBoardStation* board = FindUp<GearBoardStation>(c.target);
    if (!board) return DispatchOutcome::NoMatch;
    PlayerGearCarrier* carrier = CarrierOf(c.player);
    RaycastHit hit;
    // The context carries the target but no hit point, so the ray is cast again to learn where on
    // the board the player aims. If it hits nothing, the target's own position stands in and the
    // press still works.
    const Vec3 aimPoint = AimAgain(c.hub, hit) ? hit.point : c.target.transform().position();
    // A missing carrier takes the same branch as empty hands, so TryTakeBack can receive null.
    if (carrier && carrier->HasItem()) {
        (void)board->TryPlaceAny(carrier, aimPoint);
    } else {
        Vec3 point = aimPoint;
        if (const Camera* cam = c.hub.fpsCamera.Get()) {
            const Transform& eye = cam->transform();
            float sqrDistance = 0;
            // The slot is searched along the view ray, with a reach of at least 1: an
            // interactDistance of 0.6 searches 1, one of 3 searches 3. If no filled slot is found,
            // point keeps the aim point set above. The distance written to sqrDistance is not
            // used.
            if (const GearSlot* slot = GearBoardStationExtensions::NearestFilledSlotAlong(
                    eye.position(), eye.forward(), std::max(1.0f, c.hub.interactDistance), aimPoint,
                    sqrDistance))
                point = GearBoardStationExtensions::SlotPosition(*slot);
        }
        (void)board->TryTakeBack(carrier, point);
    }
    // DropTarget takes away the target and the action button but leaves the info line alone.
    // Returning Clear instead would hide the panel at once, and the board's message with it.
    c.hub.DropTarget();
    return DispatchOutcome::Keep;
}

// A valve without its handle takes the one in hand.
DispatchOutcome RowValve(DispatchContext& c) {
    // The target itself is asked first. Only when that finds nothing is the ray cast again, so
    // that FindForAim can use the exact hit point.
    ValveController* valve = ValveController::FindOnTarget(c.target);
    if (!valve) {
        RaycastHit hit;
        if (AimAgain(c.hub, hit)) valve = ValveController::FindForAim(c.target, hit.point);
    }
    if (!valve) return DispatchOutcome::NoMatch;
    // The failure message is written before Clear makes the hub hide the panel. Its sticky time
    // survives that reset, so with infoStickyDuringDuration set the line fades back in on the next
    // frames.
    if (!valve->TryAttachHandleFromCarrier()) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowTemporaryInfo(L::Tr("valve.handle.attach.fail"), InfoImportance::Important, 1.0f);
    }
    return DispatchOutcome::Clear;
}

// Without a player nothing is collected, yet the press counts as handled, so the rows after this
// one are not tried.
DispatchOutcome RowCarPart(DispatchContext& c) {
    CarPartPickup* part = FindUp<CarPartPickup>(c.target);
    if (!part) return DispatchOutcome::NoMatch;
    if (c.player) part->Collect(c.player);
    return DispatchOutcome::Clear;
}

// Reached for a car only when CarFinish has declined it. The parts are looked for under the
// player, then on it, and a null result is passed on to TryPlaceFrom.
DispatchOutcome RowCarPlace(DispatchContext& c) {
    CarRepairStation* car = FindUp<CarRepairStation>(c.target);
    if (!car) return DispatchOutcome::NoMatch;
    PlayerCarParts* parts = nullptr;
    if (c.player) {
        parts = c.player->GetComponentInChildren<PlayerCarParts>(true);
        if (!parts) parts = c.player->GetComponent<PlayerCarParts>();
    }
    (void)car->TryPlaceFrom(parts);
    return DispatchOutcome::Clear;
}

// A keypad door opens only through its keypad: the press changes nothing.
DispatchOutcome RowLockedCodeDoor(DispatchContext& c) {
    const DoorController* door = FindUp<DoorController>(c.target);
    // All three conditions must hold. Once the door is unlocked this gives NoMatch, and the Doors
    // row further down opens it like any other door. Moving this row behind Doors would let a
    // press reach TryInteractWithDoor on the locked door.
    if (!door || door->doorType != DoorType::CodeLocked || !door->isLocked) return DispatchOutcome::NoMatch;
    return DispatchOutcome::Clear;
}

// The tool door's task, owned by the hub: the tool's use animation first, then the lock is tried
// with the tool that was in hand when the press came.
Task CoUseThenUnlock(Ref<RaycastInteractor> hub, Ref<ToolUnlockableDoor> door) {
    // The row returns Keep, so the reset is done here. The hub and the door are held as Ref and
    // fetched again at each use, because the task can last many frames.
    if (RaycastInteractor* h = hub.Get()) h->ClearInteractionState();
    Ref<PlayerToolManager> tools = FindToolManager();
    // Copied before the wait, so switching tools during the animation does not change what the
    // lock is tried with. With no manager or empty hands the wait is skipped and the lock is tried
    // with None.
    const ToolType tool = tools ? tools->currentTool : ToolType::None;
    if (tools && tool != ToolType::None) {
        const TaskHandle use = tools->StartTask(tools->CoPlayUseAndWait(0.25f, 2.0f, 0.4f));
        // The manager is tested again on each pass, so the loop also ends if it goes away in the
        // middle of the animation. The lock is tried even then.
        while (tools && tools->IsTaskRunning(use))
            co_await NextFrame();
    }
    if (ToolUnlockableDoor* d = door.Get()) (void)d->TryUnlockWith(tool);
}

// The search goes up first and then down, so hitting a frame whose child carries the door
// component also counts. The row must stay before Doors, which would otherwise take a target that
// has both components.
DispatchOutcome RowToolDoor(DispatchContext& c) {
    ToolUnlockableDoor* door = FindUp<ToolUnlockableDoor>(c.target);
    if (!door) door = FindDown<ToolUnlockableDoor>(c.target);
    if (!door) return DispatchOutcome::NoMatch;
    c.hub.StartTask(CoUseThenUnlock(&c.hub, door));
    return DispatchOutcome::Keep;
}

// Stands after Items, so an object that also carries a ToolItem is collected there and does not
// get this far.
DispatchOutcome RowToolPickup(DispatchContext& c) {
    ToolPickup* pickup = FindUp<ToolPickup>(c.target);
    if (!pickup) return DispatchOutcome::NoMatch;
    pickup->Collect();
    return DispatchOutcome::Clear;
}

// The tool is used on the object that holds the barricade component, which may be a parent of the
// plank that was hit.
DispatchOutcome RowBarricade(DispatchContext& c) {
    BreakableBarricade* barricade = FindUp<BreakableBarricade>(c.target);
    if (!barricade) return DispatchOutcome::NoMatch;
    if (PlayerToolManager* tools = FindToolManager()) (void)tools->UseCurrentToolOn(&barricade->gameObject());
    return DispatchOutcome::Clear;
}

// Every door kind found above the target is used, the single door first.
DispatchOutcome RowDoors(DispatchContext& c) {
    // The lookups are finished before the first door is used, so what one door does cannot change
    // which of the others are found.
    DoorController* single = FindUp<DoorController>(c.target);
    DoubleDoorController* twin = FindUp<DoubleDoorController>(c.target);
    DoubleDoorController_Anim* animated = FindUp<DoubleDoorController_Anim>(c.target);
    if (!single && !twin && !animated) return DispatchOutcome::NoMatch;
    if (single) single->TryInteractWithDoor();
    if (twin) twin->TryInteractWithDoor();
    if (animated) animated->TryInteractWithDoor();
    return DispatchOutcome::Clear;
}

// Stands before RescueSeat, so when the target has both a kid and a seat at or above it, the press
// picks the kid up.
DispatchOutcome RowKid(DispatchContext& c) {
    KidPickup* kid = FindUp<KidPickup>(c.target);
    if (!kid) return DispatchOutcome::NoMatch;
    kid->Collect(c.player);
    return DispatchOutcome::Clear;
}

// The carrier comes from its shared instance, not from the player in the context. Without one
// nothing is placed, but the press is still used up.
DispatchOutcome RowRescueSeat(DispatchContext& c) {
    RescueCarStation* seat = FindUp<RescueCarStation>(c.target);
    if (!seat) return DispatchOutcome::NoMatch;
    if (PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get()) (void)seat->TryPlaceKidFrom(carrier);
    return DispatchOutcome::Clear;
}

// The result of the toggle is dropped on purpose of the walk: a lever that refuses still ends it,
// so the press cannot fall through to a door or an Animator above the lever.
DispatchOutcome RowLever(DispatchContext& c) {
    LeverSwitch* lever = FindUp<LeverSwitch>(c.target);
    if (!lever) return DispatchOutcome::NoMatch;
    (void)lever->TryToggle();
    return DispatchOutcome::Clear;
}

// The shared instance is preferred, and the player's hierarchy is searched only without it.
// TryFuelFromCarrier is called even when both give null.
DispatchOutcome RowGenerator(DispatchContext& c) {
    GeneratorController* gen = FindUp<GeneratorController>(c.target);
    if (!gen) return DispatchOutcome::NoMatch;
    PlayerGearCarrier* carrier = PlayerGearCarrier::Instance.Get();
    if (!carrier && c.player) {
        carrier = c.player->GetComponentInChildren<PlayerGearCarrier>(true);
        if (!carrier) carrier = c.player->GetComponent<PlayerGearCarrier>();
    }
    (void)gen->TryFuelFromCarrier(carrier);
    return DispatchOutcome::Clear;
}

// Items, looked up as the aiming rows do.
DispatchOutcome RowItems(DispatchContext& c) {
    // One press takes one item: the first kind found in this order wins. An object carrying both a
    // battery and a key gives the battery, and the key needs another press if it is still there.
    if (BatteryPickup* battery = FindUp<BatteryPickup>(c.target)) {
        battery->Collect();
        return DispatchOutcome::Clear;
    }
    if (KeyItem* key = FindUp<KeyItem>(c.target)) {
        key->Collect();
        return DispatchOutcome::Clear;
    }
    if (ToolItem* tool = FindUp<ToolItem>(c.target)) {
        tool->Collect();
        return DispatchOutcome::Clear;
    }
    if (NoteItem* note = FindUp<NoteItem>(c.target)) {
        note->TryRead();
        return DispatchOutcome::Clear;
    }
    if (NoisePickup* noise = FindUp<NoisePickup>(c.target)) {
        noise->Collect();
        return DispatchOutcome::Clear;
    }
    if (FuelCanPickup* can = FindUp<FuelCanPickup>(c.target)) {
        can->Collect(c.player);
        return DispatchOutcome::Clear;
    }
    return DispatchOutcome::NoMatch;
}

// Kept apart from Items, which is tried earlier and so wins on an object that matches both.
DispatchOutcome RowFlashlightPickup(DispatchContext& c) {
    FlashlightPickup* pickup = FindUp<FlashlightPickup>(c.target);
    if (!pickup) return DispatchOutcome::NoMatch;
    pickup->Collect();
    return DispatchOutcome::Clear;
}

// Comes before AnimatorOpen, so a drawer with an Animator at or above it is moved by its own
// controller.
DispatchOutcome RowDrawer(DispatchContext& c) {
    DrawerSlideController* drawer = FindUp<DrawerSlideController>(c.target);
    if (!drawer) return DispatchOutcome::NoMatch;
    drawer->TryInteract();
    return DispatchOutcome::Clear;
}

// Last because it matches so broadly: an Animator anywhere above the target is enough. Placed
// earlier, it would swallow presses meant for rows after it whose objects are animated.
DispatchOutcome RowAnimatorOpen(DispatchContext& c) {
    Animator* anim = FindUp<Animator>(c.target);
    if (!anim) return DispatchOutcome::NoMatch;
    PlayTriggerOrState(anim, "Open", "Open", 0.05f, MissingStateFallback::PlayOnLayer0);
    return DispatchOutcome::Clear;
}

// The order is the precedence; the places of rows still to come are named where they go.
constexpr DispatchRow kDispatchRows[] = {
    {"CodeLock", &RowCodeLock},
    {"CarFinish", &RowCarFinish},
    {"ValveHandle", &RowValveHandle},
    {"GearPickup", &RowGearPickup},
    {"GearBoard", &RowGearBoard},
    {"Kid", &RowKid},
    {"RescueSeat", &RowRescueSeat},
    {"Valve", &RowValve},
    {"Lever", &RowLever},
    {"Generator", &RowGenerator},
    {"LockedCodeDoor", &RowLockedCodeDoor},
    {"ToolDoor", &RowToolDoor},
    {"Doors", &RowDoors},
    {"Items", &RowItems},
    {"ToolPickup", &RowToolPickup},
    {"FlashlightPickup", &RowFlashlightPickup},
    {"Barricade", &RowBarricade},
    {"Drawer", &RowDrawer},
    {"CarPart", &RowCarPart},
    {"CarPlace", &RowCarPlace},
    {"AnimatorOpen", &RowAnimatorOpen},
    // Nothing matched: no call and no clear.
};

}  // namespace

// The span points at a constexpr array with static lifetime, so callers may keep it. OnUIInteract
// walks it from the front and stops at the first row that does not answer NoMatch.
std::span<const DispatchRow> DispatchRows() {
    return kDispatchRows;
}
