// CodeLockable: the keypad by a code-locked door. Using it opens the scene's code panel; the right
// code unlocks and opens the connected door, stops the connected saws and completes the keypad's
// quest. Once unlocked it stays unlocked for the scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class DoorController;
class SawGroupController;

class CodeLockable : public engine::Behaviour {
public:
    std::string correctCode = "6829";  // compared exactly as text
    bool isUnlocked = false;
    engine::Ref<DoorController> connectedDoor;           // optional
    engine::Ref<SawGroupController> sawGroup;            // optional
    std::string lockedInfo = "Kilitli. Şifre gerekli.";  // the prompt while locked ("#key" looks up)

    static constexpr std::string_view kQuestId = "open_code_door";

    // The lock's check of a code: a wrong one is refused on the info line; the right one unlocks
    // (once) and opens the door, stops the saws and completes the quest.
    void TryCode(std::string_view enteredCode);
};
