/*
 * Gives a fixed coin reward with a cooldown measured on the device's UTC clock. The only lasting
 * state is the Unix second of the last claim in the preferences store; the remaining time is
 * worked out from it on each query. While enabled, a task refreshes the button and label at a set
 * interval, and a claim pays, stores the new time and refreshes directly.
 */
#include "meta/DailyRewards/TimedRewardSimpleRealtime.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

ENGINE_COMPONENT(TimedRewardSimpleRealtime) {
    type.Field("rewardButton", &TimedRewardSimpleRealtime::rewardButton);
    type.Field("label", &TimedRewardSimpleRealtime::label);
    type.Field("cooldownSeconds", &TimedRewardSimpleRealtime::cooldownSeconds);
    type.Field("uiTickSeconds", &TimedRewardSimpleRealtime::uiTickSeconds);
    type.Operation("OnRewardButton", &TimedRewardSimpleRealtime::OnRewardButton);
}

int64_t TimedRewardSimpleRealtime::UnixNow() {
    // One tick before the epoch gives -1, where plain division would give 0.
    const int64_t ticks = UtcClock::DeviceNow() - UtcClock::kUnixEpochTicks;
    // Floor, so a moment before 1970 is not rounded up.
    return ticks >= 0 ? ticks / UtcClock::kTicksPerSecond
                      : -((-ticks + UtcClock::kTicksPerSecond - 1) / UtcClock::kTicksPerSecond);
}

std::string TimedRewardSimpleRealtime::FormatHMS(int64_t n) {
    n = std::max<int64_t>(0, n);
    // Hours appear only from one hour up: 3599 gives 59:59 and 3600 gives 01:00:00.
    if (n < 3600) return Format("{0:00}:{1:00}", n % 3600 / 60, n % 60);
    return Format("{0:00}:{1:00}:{2:00}", n / 3600, n % 3600 / 60, n % 60);
}

bool TimedRewardSimpleRealtime::HasEverClaimed() const {
    // The key's presence, not its value, marks a claim, so a stored 0 still counts as one.
    return Prefs::HasKey(PrefKey);
}

int64_t TimedRewardSimpleRealtime::GetRemainingSeconds() const {
    if (!HasEverClaimed()) return 0;
    // Held in 64 bits so that adding the cooldown cannot overflow. With a last claim at 1000, a
    // cooldown of 300 and now at 1100, 200 seconds remain.
    const int64_t last = Prefs::GetInt(PrefKey, 0);
    return std::max<int64_t>(0, last + std::max(0, cooldownSeconds) - UnixNow());
}

void TimedRewardSimpleRealtime::OnEnable() {
    if (Button* button = rewardButton.Get())
        clicks_ = button->onClick.AddListener([this] { OnRewardButton(); });
    // Drawn at once, because the task waits a full interval before its first update.
    UpdateUI(true);
    ticking_ = StartTask(CoTick());
}

void TimedRewardSimpleRealtime::OnDisable() {
    clicks_.Reset();
    // The loop in CoTick has no exit of its own, so it must be stopped here or enabling again
    // would add a second one.
    StopTask(ticking_);
    ticking_ = {};
}

Task TimedRewardSimpleRealtime::CoTick() {
    for (;;) {
        // Real time keeps the label moving while game time is stopped; a negative interval is
        // treated as zero.
        co_await WaitSecondsRealtime(std::max(0.0f, uiTickSeconds));
        UpdateUI(false);
    }
}

void TimedRewardSimpleRealtime::UpdateUI(bool /*force*/) {
    const int64_t remaining = GetRemainingSeconds();
    if (Button* button = rewardButton.Get()) button->interactable = remaining <= 0;
    if (Text* text = label.Get()) text->text = remaining <= 0 ? "ÖDÜLÜ AL" : FormatHMS(remaining);
}

void TimedRewardSimpleRealtime::OnRewardButton() {
    // Checked again here, since the button's state is only as fresh as the last update and the
    // operation can be invoked without the button.
    if (GetRemainingSeconds() > 0) return;
    CoinWallet* wallet = CoinWallet::Instance.Get();
    // Leaves before the time is stored, so a missing wallet does not start the cooldown.
    if (!wallet) return;
    wallet->Add(kRewardCoins);
    Log::Info("Ödül verildi!");
    // Stored as a 32-bit count of Unix seconds, as the key has always held it.
    Prefs::SetInt(PrefKey, static_cast<int32_t>(std::clamp<int64_t>(UnixNow(), INT32_MIN, INT32_MAX)));
    Prefs::Save();
    UpdateUI(false);
}
