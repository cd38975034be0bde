/*
 * Mirrors the manager's current day in three optional widgets. While enabled it listens to the
 * manager's state changes, and each one recomputes everything in Refresh. OnPressClaim is exposed
 * as a reflected operation and leaves the decision to TryClaim.
 */
#include "meta/DailyRewards/DailyRewardUI.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/DailyRewards/DailyRewardCalendarUI.h"
#include "meta/DailyRewards/DailyRewardManager.h"

using namespace engine;

ENGINE_COMPONENT(DailyRewardUI) {
    type.Field("claimButton", &DailyRewardUI::claimButton);
    type.Field("countdownText", &DailyRewardUI::countdownText);
    type.Field("rewardText", &DailyRewardUI::rewardText);
    type.Operation("Refresh", &DailyRewardUI::Refresh);
    type.Operation("OnPressClaim", &DailyRewardUI::OnPressClaim);
}

void DailyRewardUI::OnEnable() {
    // Without a manager at this moment there is no subscription, and the panel stays as it is
    // until it is enabled again.
    if (DailyRewardManager* manager = DailyRewardManager::Instance.Get()) {
        stateChanged_ = manager->OnStateChanged.Subscribe([this] { Refresh(); });
        Refresh();
    }
}

void DailyRewardUI::OnDisable() {
    // The callback captures this, so it must not outlive the enabled period.
    stateChanged_.Reset();
}

void DailyRewardUI::Refresh() {
    DailyRewardManager* manager = DailyRewardManager::Instance.Get();
    if (!manager) return;
    const bool available = manager->IsAvailable();
    if (Text* text = rewardText.Get()) {
        const DailyRewardManager::DayRewardDef* def = manager->CurrentDef();
        // Negative amounts show as "+0", matching what TryClaim pays; an empty day list also shows
        // "+0".
        text->text = "+" + std::to_string(def ? std::max(0, def->coins) : 0);
    }
    if (Button* button = claimButton.Get()) button->interactable = available;
    if (Text* text = countdownText.Get())
        text->text = available ? "Hazır" : DailyRewardCalendarUI::Format(manager->GetRemaining());
}

void DailyRewardUI::OnPressClaim() {
    DailyRewardManager* manager = DailyRewardManager::Instance.Get();
    if (manager && manager->TryClaim()) Refresh();
}
