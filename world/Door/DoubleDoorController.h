// DoubleDoorController: a double door with two hinged leaves moved by code (game time). A locked
// double door refuses whatever its type until another mechanism clears isLocked; the key id is not
// consulted. It plays no open or close sound of its own.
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

class DoubleDoorController : public engine::Behaviour, public ICodeUnlockable {
public:
    DoorType doorType = DoorType::Normal;
    std::string requiredKeyID;  // kept for content; no rule reads it
    bool isLocked = false;
    bool isOpen = false;
    engine::Ref<engine::Transform> leftHinge, rightHinge;
    engine::Vec3 leftClosedRot{0, 0, 0}, leftOpenRot{0, -90, 0};  // local Euler angles, degrees
    engine::Vec3 rightClosedRot{0, 0, 0}, rightOpenRot{0, 90, 0};
    float openSpeed = 2;  // blend rate per second of game time
    bool requiresHammer = false;
    engine::Ref<engine::GameObject> leftPlankObject, rightPlankObject;  // blocked while either exists
    engine::AssetRef<engine::Prefab> breakEffectPrefab;
    engine::AssetRef<engine::AudioClip> breakSound;
    engine::Ref<engine::AudioSource> audioSource;

    void Update() override;

    void TryInteractWithDoor();
    void ToggleDoor() { isOpen = !isOpen; }
    void OnCodeUnlocked() override;
    // The info line at once (the log without a hub), and this door's ObjectInfo text.
    void DisplayInfo(std::string_view message, InfoImportance level);
    void DisplayTempInfo(std::string_view message, float seconds, InfoImportance level);
};
