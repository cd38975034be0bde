// DoorController: a single hinged door. Its DoorType decides what a use does: a normal door opens
// and closes, a locked one needs its key, a stuck one never opens, a blocked one is planked shut
// (the hammer breaks the plank), a keypad door waits for its code. A refusal is shown on the info
// line and kept as the door's ObjectInfo text, so the prompt repeats it. The hinge eases toward
// the open or closed angles every frame (game time), so a paused game holds the door still.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "world/Door/DoorType.h"
#include "world/Door/ICodeUnlockable.h"
#include "world/Info/InfoImportance.h"

namespace engine {
class AudioSource;
}

class DoorController : public engine::Behaviour, public ICodeUnlockable {
public:
    DoorType doorType = DoorType::Normal;
    std::string requiredKeyID;  // the key a Locked door needs
    bool isOpen = false;
    bool isLocked = false;                     // Locked and CodeLocked doors; other mechanisms clear it
    engine::Ref<engine::Transform> doorHinge;  // none: the door never moves
    engine::Vec3 closedRotation{0.0f};         // local Euler angles, degrees
    engine::Vec3 openRotation{0.0f};
    float openSpeed = 2;  // blend rate per second of game time
    bool requiresHammer = false;
    engine::Ref<engine::GameObject> woodPlankObject;  // none: a Blocked door is free
    engine::AssetRef<engine::Prefab> breakEffectPrefab;
    engine::AssetRef<engine::AudioClip> breakSound;
    engine::Ref<engine::AudioSource> audioSource;  // plays breakSound
    engine::Ref<engine::Transform> sfxPoint;       // where open and close sound; none: the door
    std::string openKey = "door_open";
    std::string closeKey = "door_close";
    std::string lockedKey = "door_lock";

    void Update() override;

    // The player's (or another mechanism's) use, by doorType.
    void TryInteractWithDoor();
    // Flips isOpen and plays the open or close sound.
    void ToggleDoor();
    void OnCodeUnlocked() override;
    // Shows `message` on the info line at once and keeps it as this door's ObjectInfo text.
    void DisplayInfo(std::string_view message, InfoImportance level);

private:
    void BreakPlank();
    void ClearObjectInfo();
};
