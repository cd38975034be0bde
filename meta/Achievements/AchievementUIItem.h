// AchievementUIItem: one row of the achievement list: title, description, reward, a progress bar
// and count, a done tick, and a claim button labelled "Al", "Alındı" or "Kilitli". Every widget is
// optional.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "meta/Achievements/AchievementConfig.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

class AchievementUIItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> claimButtonLabel;
    engine::Ref<engine::Slider> progressBar;  // 0..1
    engine::Ref<engine::GameObject> doneTick;
    engine::Ref<engine::Button> claimButton;

    const std::optional<AchievementConfig>& BoundConfig() const { return bound_; }

    void Bind(const AchievementConfig& cfg);
    void Refresh();
    void Refresh(const AchievementProgress& prog) { ApplyProgress(prog); }
    void ApplyProgress(const AchievementProgress& prog);
    void OnClickClaim();

    // "Reward: -" for no reward, else "Reward: +{reward} Coin".
    static std::string RewardTextOf(int32_t rewardCoins);

private:
    std::optional<AchievementConfig> bound_;
};
