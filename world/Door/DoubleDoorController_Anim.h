// DoubleDoorController_Anim: a double door whose leaves an animator moves; toggling sets the
// animator's bool `openParam`. It follows the double doors' rule, and its animation's events call
// PlayOpenSound / PlayCloseSound with a sound key or a clip path.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "world/Door/DoorType.h"
#include "world/Door/ICodeUnlockable.h"
#include "world/Info/InfoImportance.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class DoubleDoorController_Anim : public engine::Behaviour, public ICodeUnlockable {
public:
    DoorType doorType = DoorType::Normal;
    std::string requiredKeyID;  // kept for content; no rule reads it
    bool isLocked = false;
    bool isOpen = false;
    bool requiresHammer = false;
    engine::Ref<engine::GameObject> leftPlankObject, rightPlankObject;
    engine::AssetRef<engine::Prefab> breakEffectPrefab;
    engine::AssetRef<engine::AudioClip> breakSound;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> animator;  // the one on this object when unset
    std::string openParam = "Open";

    void Awake() override;

    void TryInteractWithDoor();
    void Toggle();
    void OnCodeUnlocked() override;
    void DisplayInfo(std::string_view message, InfoImportance level);
    void DisplayTempInfo(std::string_view message, float seconds, InfoImportance level);
    // For animation events: `clip` is a sound-library key or a clip's content path.
    void PlayOpenSound(std::string clip);
    void PlayCloseSound(std::string clip);
};
