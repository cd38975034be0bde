/*
 * Drives a two-leaf door from one isOpen flag, so the leaves always share the same target state. A
 * use gathers the door's state and the hammer check, lets DecideDoubleDoor choose an action, and
 * carries that action out here. Toggling only changes the flag; Update then blends each hinge
 * toward its own rotation. Messages go out through DisplayInfo.
 */
#include "world/Door/DoubleDoorController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Door/DoubleDoorRule.h"
#include "world/Door/HingeBlend.h"
#include "world/Info/ObjectInfo.h"

using namespace engine;

ENGINE_COMPONENT(DoubleDoorController) {
    type.Field("doorType", &DoubleDoorController::doorType);
    type.Field("requiredKeyID", &DoubleDoorController::requiredKeyID);
    type.Field("isLocked", &DoubleDoorController::isLocked);
    type.Field("isOpen", &DoubleDoorController::isOpen);
    type.Field("leftHinge", &DoubleDoorController::leftHinge);
    type.Field("rightHinge", &DoubleDoorController::rightHinge);
    type.Field("leftClosedRot", &DoubleDoorController::leftClosedRot);
    type.Field("leftOpenRot", &DoubleDoorController::leftOpenRot);
    type.Field("rightClosedRot", &DoubleDoorController::rightClosedRot);
    type.Field("rightOpenRot", &DoubleDoorController::rightOpenRot);
    type.Field("openSpeed", &DoubleDoorController::openSpeed);
    type.Field("requiresHammer", &DoubleDoorController::requiresHammer);
    type.Field("leftPlankObject", &DoubleDoorController::leftPlankObject);
    type.Field("rightPlankObject", &DoubleDoorController::rightPlankObject);
    type.Field("breakEffectPrefab", &DoubleDoorController::breakEffectPrefab);
    type.Field("breakSound", &DoubleDoorController::breakSound);
    type.Field("audioSource", &DoubleDoorController::audioSource);
    type.Operation("TryInteractWithDoor", &DoubleDoorController::TryInteractWithDoor);
    type.Operation("ToggleDoor", &DoubleDoorController::ToggleDoor);
    type.Operation("OnCodeUnlocked", &DoubleDoorController::OnCodeUnlocked);
}

// With the default angles an open door turns the left leaf to -90 and the right leaf to 90 degrees
// about Y. A missing hinge skips only its own leaf, and both use the same time step.
void DoubleDoorController::Update() {
    const float dt = Time::deltaTime();
    if (Transform* left = leftHinge.Get())
        BlendHinge(*left, isOpen ? leftOpenRot : leftClosedRot, dt, openSpeed);
    if (Transform* right = rightHinge.Get())
        BlendHinge(*right, isOpen ? rightOpenRot : rightClosedRot, dt, openSpeed);
}

void DoubleDoorController::TryInteractWithDoor() {
    // One remaining plank is enough to count as planked.
    const bool planks = leftPlankObject || rightPlankObject;
    const DoubleDoorDecision d = DecideDoubleDoor(doorType, isLocked, planks, requiresHammer, HammerHeld());
    switch (d.action) {
        // The rule may ask for no reaction at all: no movement and no message.
        case DoubleDoorDecision::Action::Nothing:
            return;
        case DoubleDoorDecision::Action::Refuse:
            DisplayInfo(d.message, d.level);
            return;
        case DoubleDoorDecision::Action::BreakPlanksAndToggle:
            // The planks are dealt with before the toggle, so the door does not start to open
            // while still planked.
            BreakDoubleDoorPlanks(leftPlankObject, rightPlankObject, breakEffectPrefab, audioSource.Get(),
                                  breakSound);
            ToggleDoor();
            // Unlike in the Refuse case, this message reports a success: the door has already
            // toggled.
            DisplayInfo(d.message, d.level);
            return;
        case DoubleDoorDecision::Action::Toggle:
            ToggleDoor();
            return;
    }
}

// Clearing isLocked matters beyond this call, because later uses pass it to the rule again. The
// leaves start moving at the next Update.
void DoubleDoorController::OnCodeUnlocked() {
    isLocked = false;
    isOpen = !isOpen;
    DisplayInfo("Kilit açıldı.", InfoImportance::Normal);
}

void DoubleDoorController::DisplayInfo(std::string_view message, InfoImportance level) {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowInfoDirect(message, level);
    else
        Log::Info("[DoubleDoor] " + std::string(message));
    if (ObjectInfo* info = GetComponent<ObjectInfo>()) {
        // The message is only a view, so the ObjectInfo gets its own string, which outlives the
        // caller's text.
        info->infoText = std::string(message);
        info->importance = level;
    }
}

// The duration has no effect: the text is stored like any other message and stays until something
// replaces it.
void DoubleDoorController::DisplayTempInfo(std::string_view message, float /*seconds*/,
                                           InfoImportance level) {
    DisplayInfo(message, level);
}
