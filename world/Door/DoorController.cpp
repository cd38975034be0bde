/*
 * Runs a single door in two halves: a use decides whether isOpen may flip, and Update turns the
 * hinge toward whichever rotation isOpen selects. TryInteractWithDoor applies the rule of the door
 * type and ends in a toggle or a refusal. Refusals go through DisplayInfo, which also stores them
 * on the ObjectInfo; unlocking by key or breaking the plank wipes that stored text again. Opening
 * by code arrives separately through OnCodeUnlocked.
 */
#include "world/Door/DoorController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Door/HingeBlend.h"
#include "world/Info/ObjectInfo.h"
#include "world/Keys/KeyInventory.h"
#include "world/Keys/ToolInventory.h"

using namespace engine;

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference.
const std::vector<std::pair<std::string, DoorType>>& engine::EnumNames<DoorType>::Get() {
    static const std::vector<std::pair<std::string, DoorType>> names = {{"Normal", DoorType::Normal},
                                                                        {"Locked", DoorType::Locked},
                                                                        {"Stuck", DoorType::Stuck},
                                                                        {"Blocked", DoorType::Blocked},
                                                                        {"CodeLocked", DoorType::CodeLocked}};
    return names;
}

ENGINE_COMPONENT(DoorController) {
    type.Field("doorType", &DoorController::doorType);
    type.Field("requiredKeyID", &DoorController::requiredKeyID);
    type.Field("isOpen", &DoorController::isOpen);
    type.Field("isLocked", &DoorController::isLocked);
    type.Field("doorHinge", &DoorController::doorHinge);
    type.Field("closedRotation", &DoorController::closedRotation);
    type.Field("openRotation", &DoorController::openRotation);
    type.Field("openSpeed", &DoorController::openSpeed);
    type.Field("requiresHammer", &DoorController::requiresHammer);
    type.Field("woodPlankObject", &DoorController::woodPlankObject);
    type.Field("breakEffectPrefab", &DoorController::breakEffectPrefab);
    type.Field("breakSound", &DoorController::breakSound);
    type.Field("audioSource", &DoorController::audioSource);
    type.Field("sfxPoint", &DoorController::sfxPoint);
    type.Field("openKey", &DoorController::openKey);
    type.Field("closeKey", &DoorController::closeKey);
    type.Field("lockedKey", &DoorController::lockedKey);
    type.Operation("TryInteractWithDoor", &DoorController::TryInteractWithDoor);
    type.Operation("ToggleDoor", &DoorController::ToggleDoor);
    type.Operation("OnCodeUnlocked", &DoorController::OnCodeUnlocked);
}

namespace {

// With no current inventory the answer is no, so the door stays locked.
bool HasKey(const std::string& id) {
    const KeyInventory* keys = KeyInventory::Current();
    return keys && keys->HasKey(id);
}

bool HasHammer() {
    const ToolInventory* tools = ToolInventory::Current();
    return tools && tools->HasTool("Hammer");
}

}  // namespace

// The target is chosen anew each frame, so a toggle in mid-swing simply sends the hinge the other
// way.
void DoorController::Update() {
    if (Transform* hinge = doorHinge.Get())
        BlendHinge(*hinge, isOpen ? openRotation : closedRotation, Time::deltaTime(), openSpeed);
}

void DoorController::TryInteractWithDoor() {
    switch (doorType) {
        case DoorType::Normal:
            ToggleDoor();
            return;
        case DoorType::Locked:
            if (!isLocked) {
                ToggleDoor();
            } else if (HasKey(requiredKeyID)) {
                // The key is checked but not taken from the inventory. Once isLocked is false,
                // later uses toggle the door without asking for the key.
                isLocked = false;
                ToggleDoor();
                // Without this the prompt would go on repeating the earlier refusal about the key.
                ClearObjectInfo();
                if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
                    hub->ShowTemporaryInfo("Kapı açıldı.", InfoImportance::Normal, 2.0f);
            } else {
                DisplayInfo("Kapı kilitli. Anahtar gerekli.", InfoImportance::Important);
                if (AudioManager* audio = AudioManager::Instance.Get()) {
                    // An empty lockedKey makes the refusal silent; the message is shown either
                    // way.
                    if (!lockedKey.empty()) audio->PlayUI(lockedKey);
                }
            }
            return;
        case DoorType::Stuck:
            DisplayInfo("Kapı sıkışmış. Açılmıyor.Başka Giriş Yolu Bul!", InfoImportance::Normal);
            return;
        case DoorType::Blocked:
            // BreakPlank clears this reference, so after the first break a Blocked door behaves
            // like a Normal one.
            if (!woodPlankObject) {
                ToggleDoor();
            } else if (requiresHammer && !HasHammer()) {
                DisplayInfo("Kapı tahtalı. Çekiç gerekli!", InfoImportance::Critical);
            } else {
                // Reached with the hammer in the inventory, or without it when requiresHammer is
                // off. One use both clears the plank and opens a closed door.
                BreakPlank();
                ToggleDoor();
                ClearObjectInfo();
            }
            return;
        case DoorType::CodeLocked:
            // Using the door never unlocks this type; isLocked has to be cleared elsewhere, as
            // OnCodeUnlocked does.
            if (isLocked)
                DisplayInfo("Kapı şifre ile açılmalı.", InfoImportance::Important);
            else
                ToggleDoor();
            return;
    }
}

// Looks at neither the lock nor the plank, so a caller that must respect them goes through
// TryInteractWithDoor. Only the state flips here; the movement is left to Update.
void DoorController::ToggleDoor() {
    isOpen = !isOpen;
    // Picked after the flip: a closed door has isOpen true by now and plays openKey. An empty key
    // means no sound.
    const std::string& key = isOpen ? openKey : closeKey;
    if (key.empty()) return;
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) return;
    const Transform* point = sfxPoint.Get();
    audio->PlaySfxAt(key, point ? point->position() : transform().position());
}

void DoorController::OnCodeUnlocked() {
    isLocked = false;
    ToggleDoor();
}

// The two targets are independent: without a hub the text is still stored, and without an
// ObjectInfo it is still shown.
void DoorController::DisplayInfo(std::string_view message, InfoImportance level) {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get()) hub->ShowInfoDirect(message, level);
    if (ObjectInfo* info = GetComponent<ObjectInfo>()) {
        info->infoText = std::string(message);
        info->importance = level;
    }
}

// Affects only the stored text; the line the hub is showing is left alone.
void DoorController::ClearObjectInfo() {
    if (ObjectInfo* info = GetComponent<ObjectInfo>()) {
        info->infoText.clear();
        info->importance = InfoImportance::Normal;
    }
}

void DoorController::BreakPlank() {
    if (GameObject* plank = woodPlankObject.Get()) Destroy(plank);
    // Cleared at once, so the next use finds no plank whether or not the destruction has finished.
    woodPlankObject.Reset();
    if (const Prefab* effect = breakEffectPrefab.Get())
        Instantiate(*effect, transform().position() + Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    // The sound needs both a source and a clip; if either is missing, the plank still breaks,
    // without the sound.
    if (AudioSource* source = audioSource.Get()) {
        if (breakSound) source->PlayOneShot(breakSound);
    }
    Log::Info("Tahta engel kırıldı.");
}
