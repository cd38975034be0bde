// TimedRewardSimpleRealtime: a button that pays 5 coins every `cooldownSeconds` of wall-clock
// time (2 hours by default), with its own stored time stamp "last_reward_unix" (Unix seconds, UTC).
// It trusts the device's clock. The label shows "ÖDÜLÜ AL" when ready, else the time left,
// refreshed every `uiTickSeconds` of real time.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class TimedRewardSimpleRealtime : public engine::Behaviour {
public:
    static constexpr const char* PrefKey = "last_reward_unix";
    static constexpr int32_t kRewardCoins = 5;

    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Text> label;
    int32_t cooldownSeconds = 7200;
    float uiTickSeconds = 0.25f;  // real seconds

    void OnRewardButton();
    bool IsReady() const { return GetRemainingSeconds() <= 0; }
    bool HasEverClaimed() const;
    int64_t GetRemainingSeconds() const;
    void UpdateUI(bool force);

    // The device's UTC time in whole Unix seconds.
    static int64_t UnixNow();
    // "MM:SS" below an hour, else "HH:MM:SS".
    static std::string FormatHMS(int64_t totalSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task CoTick();
    engine::Subscription clicks_;
    engine::TaskHandle ticking_;
};
