/*
 * Runs a double door whose movement belongs to an Animator: the code keeps isOpen and copies it
 * into one bool parameter. A use goes through DecideDoubleDoor, and the resulting action refuses,
 * toggles, or breaks the planks and toggles. Toggling plays no sound; PlayOpenSound and
 * PlayCloseSound are separate operations that take the sound as a string. Awake has to run before
 * the first toggle when the Animator is not assigned, since it looks one up on the same object.
 */
#include "world/Door/DoubleDoorController_Anim.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Door/DoubleDoorRule.h"
#include "world/Info/ObjectInfo.h"

using namespace engine;

ENGINE_COMPONENT(DoubleDoorController_Anim) {
    type.Field("doorType", &DoubleDoorController_Anim::doorType);
    type.Field("requiredKeyID", &DoubleDoorController_Anim::requiredKeyID);
    type.Field("isLocked", &DoubleDoorController_Anim::isLocked);
    type.Field("isOpen", &DoubleDoorController_Anim::isOpen);
    type.Field("requiresHammer", &DoubleDoorController_Anim::requiresHammer);
    type.Field("leftPlankObject", &DoubleDoorController_Anim::leftPlankObject);
    type.Field("rightPlankObject", &DoubleDoorController_Anim::rightPlankObject);
    type.Field("breakEffectPrefab", &DoubleDoorController_Anim::breakEffectPrefab);
    type.Field("breakSound", &DoubleDoorController_Anim::breakSound);
    type.Field("audioSource", &DoubleDoorController_Anim::audioSource);
    type.Field("animator", &DoubleDoorController_Anim::animator);
    type.Field("openParam", &DoubleDoorController_Anim::openParam);
    type.Operation("TryInteractWithDoor", &DoubleDoorController_Anim::TryInteractWithDoor);
    type.Operation("Toggle", &DoubleDoorController_Anim::Toggle);
    type.Operation("OnCodeUnlocked", &DoubleDoorController_Anim::OnCodeUnlocked);
    type.Operation("PlayOpenSound", &DoubleDoorController_Anim::PlayOpenSound);
    type.Operation("PlayCloseSound", &DoubleDoorController_Anim::PlayCloseSound);
}

namespace {

// A sound-library key, else a clip's content path.
AssetRef<AudioClip> ResolveClip(const std::string& keyOrPath) {
    // An empty name gives an empty reference, which the caller treats as no sound.
    if (keyOrPath.empty()) return {};
    if (const AudioManager* audio = AudioManager::Instance.Get()) {
        // The library wins over a path of the same spelling. An entry that is found is returned as
        // it is, so the path is not tried even if its clip is unset.
        if (const AudioManager::AudioDef* def = audio->FindDef(keyOrPath)) return def->clip;
    }
    // Also reached when there is no AudioManager, in which case even a library key is taken as a
    // path.
    return AssetRef<AudioClip>::Load(keyOrPath);
}

}  // namespace

void DoubleDoorController_Anim::Awake() {
    // An Animator assigned in the scene is kept, so it may sit on another object.
    if (!animator) animator = GetComponent<Animator>();
}

void DoubleDoorController_Anim::TryInteractWithDoor() {
    // Either plank alone keeps the door planked.
    const bool planks = leftPlankObject || rightPlankObject;
    const DoubleDoorDecision d = DecideDoubleDoor(doorType, isLocked, planks, requiresHammer, HammerHeld());
    switch (d.action) {
        case DoubleDoorDecision::Action::Nothing:
            return;
        case DoubleDoorDecision::Action::Refuse:
            DisplayInfo(d.message, d.level);
            return;
        case DoubleDoorDecision::Action::BreakPlanksAndToggle:
            // Breaking comes first, so the opening animation is not started with the planks still
            // in place.
            BreakDoubleDoorPlanks(leftPlankObject, rightPlankObject, breakEffectPrefab, audioSource.Get(),
                                  breakSound);
            Toggle();
            DisplayInfo(d.message, d.level);
            return;
        case DoubleDoorDecision::Action::Toggle:
            Toggle();
            return;
    }
}

// The Animator receives the new state rather than a signal to flip, so each toggle brings it back
// in line with isOpen. Without an Animator the flag still changes but nothing moves. Neither lock
// nor planks are checked here.
void DoubleDoorController_Anim::Toggle() {
    isOpen = !isOpen;
    if (Animator* anim = animator.Get()) anim->SetBool(openParam, isOpen);
}

void DoubleDoorController_Anim::OnCodeUnlocked() {
    // Later uses hand isLocked to the rule again, so the door would go on refusing if this stayed
    // set.
    isLocked = false;
    DisplayInfo("Kilit açıldı.", InfoImportance::Normal);
    Toggle();
}

// Without a hub the text goes to the log instead; the ObjectInfo is updated in both cases.
void DoubleDoorController_Anim::DisplayInfo(std::string_view message, InfoImportance level) {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowInfoDirect(message, level);
    else
        Log::Info("[DoubleDoorAnim] " + std::string(message));
    if (ObjectInfo* info = GetComponent<ObjectInfo>()) {
        info->infoText = std::string(message);
        info->importance = level;
    }
}

// Shown as an ordinary message; the duration is not used.
void DoubleDoorController_Anim::DisplayTempInfo(std::string_view message, float /*seconds*/,
                                                InfoImportance level) {
    DisplayInfo(message, level);
}

void DoubleDoorController_Anim::PlayOpenSound(std::string clip) {
    AudioSource* source = audioSource.Get();
    const AssetRef<AudioClip> resolved = ResolveClip(clip);
    // Does nothing without an AudioSource or when the name gave no clip.
    if (source && resolved) source->PlayOneShot(resolved);
}

// Shares the whole path with the open sound; only the name passed in makes the two differ.
void DoubleDoorController_Anim::PlayCloseSound(std::string clip) {
    PlayOpenSound(std::move(clip));
}
