// The aiming rows, in precedence order. See InteractionRows.h for how to add one.
#include <algorithm>
#include <array>

#include "enemy/Noise/NoisePickup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/Localization/L.h"
#include "player/Carry/PlayerGearCarrier.h"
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
#include "world/Gears/GearBoardStation.h"
#include "world/Gears/GearPickup.h"
#include "world/Gears/GearPlatformSlot.h"
#include "world/Gears/GearSlot.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Generator/GeneratorController.h"
#include "world/Generator/LeverSwitch.h"
#include "world/HideSpot/HideSpot.h"
#include "world/Info/NoInteract.h"
#include "world/Keypad/CodeLockable.h"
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
#include "world/Valves/ValveHitProxy.h"
#include "world/Valves/ValvePuzzleManager.h"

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

// Kinds that still prompt under a NoInteract marker (searched up).
constexpr std::array<Lookup, 12> kPassNoInteract = {
    &HasUp<NoteItem>,      &HasUp<ToolItem>,         &HasUp<DrawerSlideController>,
    &HasUp<CarPartPickup>, &HasUp<CarRepairStation>, &HasUp<ToolPickup>,
    &HasUp<KidPickup>,     &HasUp<FuelCanPickup>,    &HasUp<RescueCarStation>,
    &HasUp<GearPickup>,    &HasUp<ValveController>,  &HasUp<ValveHitProxy>};

// What the fallback row offers the button for.
constexpr std::array<Lookup, 17> kFallbackOffers = {&HasSelf<BatteryPickup>,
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
                                                    &HasUp<ToolPickup>,
                                                    &HasSelf<FuelCanPickup>,
                                                    &HasUp<KidPickup>,
                                                    &HasUp<RescueCarStation>,
                                                    &HasUp<GearPickup>};

bool HasProxiedValve(const GameObject& go) {
    const ValveHitProxy* proxy = FindUp<ValveHitProxy>(go);
    return proxy && proxy->valve;
}

// Kinds at which the gear drop button is not usable (searched up).
constexpr std::array<Lookup, 3> kDropGuardBlocks = {&HasUp<GearPlatformSlot>, &HasUp<ValveController>,
                                                    &HasProxiedValve};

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

// A loose valve handle: the button, and its object info when it has one.
AimOutcome RowValveHandle(AimContext& c) {
    if (!FindUp<ValveHandlePickup>(c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.hub.MaybeShowObjectInfo(&c.target);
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

// The scene's carrier, searched from the object tagged "Player": under it, else on it.
PlayerGearCarrier* PlayerCarrier() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return nullptr;
    if (PlayerGearCarrier* carrier = player->GetComponentInChildren<PlayerGearCarrier>()) return carrier;
    return player->GetComponent<PlayerGearCarrier>();
}

// A loose gear: the button; later rows (the board under it) may still decide.
AimOutcome RowGearPickup(AimContext& c) {
    if (!FindUp<GearPickup>(c.target)) return AimOutcome::NoMatch;
    c.hub.ShowAction(true);
    c.flag = true;
    return AimOutcome::Continue;
}

// The gear board: placing is offered with a gear in hand until the layout is right; with empty
// hands, taking back is offered near a filled slot. Otherwise the line tells the board's state.
AimOutcome RowGearBoard(AimContext& c) {
    GearBoardStation* board = FindUp<GearBoardStation>(c.target);
    if (!board) return AimOutcome::NoMatch;
    PlayerGearCarrier* carrier = PlayerCarrier();
    const Vec3 aimPoint = c.hit.point;
    bool place = false, takeBack = false;
    if (carrier && carrier->HasItem()) {
        place = !board->AllCorrect();
    } else if (const Camera* cam = c.hub.fpsCamera.Get()) {
        const Transform& eye = cam->transform();
        float sqrDistance = 0;
        if (GearBoardStationExtensions::NearestFilledSlotAlong(eye.position(), eye.forward(),
                                                               std::max(1.0f, c.hub.interactDistance),
                                                               aimPoint, sqrDistance)) {
            takeBack = sqrDistance <= 0.49f;
        } else {
            takeBack = GearBoardStationExtensions::CanTakeBackAt(board, aimPoint, 0.7f);
        }
    }
    const bool offered = place || takeBack;
    c.hub.ShowAction(offered);
    if (offered) {
        c.hub.HideInfo();
    } else if (board->AllFilled() && !board->AllCorrect()) {
        c.hub.ShowPromptMessage(L::TrOr(board->wrongLayoutMsg, "gears.wrong.layout"),
                                InfoImportance::Important);
        // Once when the wrong layout comes into view (or appears while in view), not every frame.
        if (board->ShouldSoundWrongLayoutPrompt()) {
            if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("gear_false");
        }
    } else if (board->AllFilled()) {
        c.hub.HideInfo();
    } else {
        std::string format = board->progressFormat;
        if (!format.empty() && format.front() == '#') format = L::Tr(std::string_view(format).substr(1));
        if (format.empty()) format = L::Tr("gears.progress");
        c.hub.ShowPromptMessage(Format(format, board->PlacedCount(), board->Total()), InfoImportance::Normal);
    }
    c.hub.SetInteractAvailable(c.flag || offered);
    return AimOutcome::Finish;
}

// A valve: the two turn buttons while it can turn; else the button to fit a carried handle, or
// what stops it.
AimOutcome RowValve(AimContext& c) {
    ValveController* valve = ValveController::FindForAim(c.target, c.hit.point);
    if (!valve) return AimOutcome::NoMatch;
    c.hub.currentValve = valve;
    const ValvePuzzleManager* manager = valve->manager.Get();
    const bool solved = manager && manager->IsSolved;
    const bool turnable = !solved && valve->isInstalled &&
                          (!manager || !manager->requireAllInstalledBeforeTurning || manager->AllInstalled());
    if (turnable) {
        c.hub.ShowAction(false);
        c.hub.ShowValveButtons(!valve->IsTurning());
        c.hub.HideInfo();
        // The turn buttons stand in for the action button, which stays hidden.
        c.hub.SetInteractAvailable(true);
        return AimOutcome::Finish;
    }
    const PlayerGearCarrier* carrier = PlayerCarrier();
    const bool canAttach = !valve->isInstalled && carrier && carrier->HasValve() && !solved;
    if (canAttach) {
        c.hub.HideInfo();
    } else if (!valve->isInstalled) {
        c.hub.ShowPromptMessage(L::Tr("valve.handle.missing"), InfoImportance::Important);
    } else if (manager && manager->requireAllInstalledBeforeTurning && !manager->AllInstalled()) {
        c.hub.ShowPromptMessage(L::TrOr(manager->needAllInstalledMsg, "valve.all.required"),
                                InfoImportance::Important);
    } else {
        c.hub.ShowPromptMessage(L::Tr("water.drained"), InfoImportance::Important);
    }
    c.hub.HideValveButtons();
    if (canAttach) c.flag = true;
    return AimOutcome::Settle;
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
    {"ValveHandle", &RowValveHandle},
    {"ToolItem", &RowToolItem},  // ToolPickup is looked for first, in this row.
    {"CarReady", &RowCarReady},
    {"KeyItem", &RowKeyItem},  // also BatteryPickup and FlashlightPickup.
    {"FuelCan", &RowFuelCan},
    {"Drawer", &RowDrawer},
    {"CarPart", &RowCarPart},
    {"Door", &RowDoor},
    {"GearPickup", &RowGearPickup},
    {"GearBoard", &RowGearBoard},
    {"Kid", &RowKid},
    {"RescueSeat", &RowRescueSeat},
    {"Valve", &RowValve, true},
    {"Lever", &RowLever},
    {"Generator", &RowGenerator},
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
