// QuestTrigger: a zone of the level that starts its quest when the player walks in and the quest
// was never started (or failed), re-shows the quest's banner when it is active (at most once per
// cooldown of game time), and removes itself once the quest is completed. Tied to a door, it acts
// only while the door is locked and goes away when the door is unlocked.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class DoorController;

class QuestTrigger : public engine::Behaviour {
public:
    std::string questID;
    std::string customTitle;
    std::string customDescription;
    bool startIfInactive = true;
    bool remindIfActive = true;
    bool destroyWhenCompleted = true;
    float remindCooldown = 3;  // seconds of game time
    bool requireDoorLocked = true;
    engine::Ref<DoorController> doorRef;
    bool destroyWhenUnlocked = true;

    void HandleTrigger();
    void TryAutoDestroy();
    void TryDestroyIfUnlocked();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    double lastRemind_ = -999;  // game time
};
