/*
 * Keeps a copy of one achievement definition and draws its progress and claim state on the row's
 * widgets. Bind has to come first, since refreshing and claiming do nothing on an unbound row. A
 * refresh fetches the progress from the service or takes it from the caller, and both ways end in
 * ApplyProgress.
 */
#include "meta/Achievements/AchievementUIItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/Achievements/AchievementManager.h"

using namespace engine;

ENGINE_COMPONENT(AchievementUIItem) {
    type.Field("titleText", &AchievementUIItem::titleText);
    type.Field("descText", &AchievementUIItem::descText);
    type.Field("progressText", &AchievementUIItem::progressText);
    type.Field("rewardText", &AchievementUIItem::rewardText);
    type.Field("claimButtonLabel", &AchievementUIItem::claimButtonLabel);
    type.Field("progressBar", &AchievementUIItem::progressBar);
    type.Field("doneTick", &AchievementUIItem::doneTick);
    type.Field("claimButton", &AchievementUIItem::claimButton);
    type.Operation("OnClickClaim", &AchievementUIItem::OnClickClaim);
}

std::string AchievementUIItem::RewardTextOf(int32_t rewardCoins) {
    return rewardCoins <= 0 ? std::string("Reward: -") : Format("Reward: +{0} Coin", rewardCoins);
}

void AchievementUIItem::Bind(const AchievementConfig& cfg) {
    // Copied, so the row does not depend on how long the caller's definition lives.
    bound_ = cfg;
    if (Text* t = titleText.Get()) t->text = cfg.title;
    if (Text* t = descText.Get()) t->text = cfg.description;
    if (Text* t = rewardText.Get()) t->text = RewardTextOf(cfg.rewardCoins);
    Refresh();
}

void AchievementUIItem::Refresh() {
    const AchievementManager* manager = AchievementManager::Instance.Get();
    if (!bound_ || !manager) return;
    ApplyProgress(manager->GetProgress(bound_->id));
}

void AchievementUIItem::ApplyProgress(const AchievementProgress& prog) {
    if (!bound_) return;
    // At least 1, which keeps the division below valid. With goal 5 and value 3 the bar stands at
    // 0.6 and the count reads "3/5"; a value of 7 fills the bar but reads "7/5".
    const int32_t goal = bound_->EffectiveGoal();
    if (Slider* bar = progressBar.Get())
        bar->SetValueWithoutNotify(std::clamp(prog.value / static_cast<float>(goal), 0.0f, 1.0f));
    if (Text* t = progressText.Get())
        t->text = Format("{0}/{1}", static_cast<int64_t>(std::floor(prog.value)), goal);
    // Compares the unrounded value: 29.9 of 30 minutes reads "29/30" and shows no tick.
    if (GameObject* tick = doneTick.Get()) tick->SetActive(prog.value >= static_cast<float>(goal));

    const AchievementManager* manager = AchievementManager::Instance.Get();
    // The service's answer outranks the flag passed in, which counts only when there is no
    // service; in that case nothing can be claimed either.
    const bool claimed = manager ? manager->IsClaimed(bound_->id) : prog.claimed;
    const bool canClaim = manager && manager->CanClaim(bound_->id);
    if (Button* b = claimButton.Get()) b->interactable = !claimed && canClaim;
    if (Text* t = claimButtonLabel.Get()) t->text = claimed ? "Alındı" : canClaim ? "Al" : "Kilitli";
}

void AchievementUIItem::OnClickClaim() {
    AchievementManager* manager = AchievementManager::Instance.Get();
    if (!bound_ || !manager) return;
    (void)manager->TryClaim(bound_->id);
    // Redrawn whatever the claim returned, so the button and label follow the service's state.
    Refresh();
}
