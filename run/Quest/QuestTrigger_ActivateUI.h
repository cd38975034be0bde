// QuestTrigger_ActivateUI: the zone of the main objective. On the player's entry it starts the
// quest, re-shows its banner with the description, switches a button on 6 s of game time later and
// (one-shot) removes itself 7 s after the entry; it also goes once the quest is completed.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

class QuestTrigger_ActivateUI : public engine::Behaviour {
public:
    std::string questID = "main_objective_id";
    std::string customTitle;
    std::string customDescription;
    bool startIfInactive = true;
    bool remindIfActive = true;
    bool destroyWhenCompleted = true;
    bool oneShot = true;
    float remindCooldown = 3;  // seconds of game time
    engine::Ref<engine::GameObject> buttonRootToActivate;
    engine::Ref<engine::Button> buttonComponent;

    void HandleTrigger();
    void TryAutoDestroy();
    void butonaktif();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    double lastRemind_ = -999;  // game time
};
