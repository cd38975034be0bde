// HintSystem: offers a hint for the current quest once the player has been on it for
// `secondsToOffer` of real time (it counts on while the game is paused at time scale 0). The prompt
// asks whether to watch an ad; a watched ad reveals the quest's hint as a toast and in the hint log.
// Each quest is offered at most once (its `hintOffered` is stored with the quests). The first
// instance survives scene loads; a later one destroys its own object.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "run/Quest/QuestData.h"

class HintPromptUI;
class HintToastUI;

class HintSystem : public engine::Behaviour {
public:
    static engine::Ref<HintSystem> Instance;

    engine::Ref<HintPromptUI> hintPrompt;
    engine::Ref<HintToastUI> hintToast;
    float secondsToOffer = 60;  // seconds of real time
    bool restartTimerOnQuestChange = true;

    void OnQuestBecameCurrent(std::shared_ptr<QuestData> q);
    void OnQuestCompletedOrFailed(const std::shared_ptr<QuestData>& q);
    void OfferHint(std::shared_ptr<QuestData> q);
    void ShowRewardedFor(std::shared_ptr<QuestData> q);
    void RevealHint(const std::shared_ptr<QuestData>& q);

    const std::shared_ptr<QuestData>& trackingQuest() const { return trackingQuest_; }
    float timer() const { return timer_; }
    bool running() const { return running_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<QuestData> trackingQuest_;
    float timer_ = 0;  // seconds of real time
    bool running_ = false;
};
