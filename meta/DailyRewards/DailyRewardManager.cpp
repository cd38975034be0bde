/*
 * Keeps the claim state in memory, mirrors it to the preferences store and answers whether the
 * reward can be taken now. Awake loads the state before anything can save, because SaveState
 * writes every stored field. Current time comes from UtcNowSafe, and TryClaim builds on
 * IsAvailable, then pays, moves the day index and saves. OnStateChanged is raised on a timer as
 * well as after a claim or a new network offset, which keeps listening panels current.
 */
#include "meta/DailyRewards/DailyRewardManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/crypto/Hmac.h"
#include "engine/device/Device.h"
#include "engine/render/Texture.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/NetworkClock/NetworkTimeProvider.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

Ref<DailyRewardManager> DailyRewardManager::Instance;

ENGINE_COMPONENT(DailyRewardManager) {
    type.Order(-90);
    type.Field("days", &DailyRewardManager::days);
    type.Field("loopAfterLast", &DailyRewardManager::loopAfterLast);
    type.Field("cooldownHours", &DailyRewardManager::cooldownHours);
    type.Field("tickInterval", &DailyRewardManager::tickInterval);
    type.Field("enableClockRollbackGuard", &DailyRewardManager::enableClockRollbackGuard);
    type.Field("signingKey", &DailyRewardManager::signingKey);
    type.Operation("TryClaim", &DailyRewardManager::TryClaim);
    type.Operation("test", &DailyRewardManager::test);
}

namespace {

// a + b, held at the ends of the 64-bit range instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, UtcClock::kMaxTicks);
}

}  // namespace

int64_t DailyRewardManager::ParseTicks(const std::string& text, bool allowNegative) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be digits with an optional leading minus, so "12abc" reads as 0. For
    // digits beyond the 64-bit range the parser still reports the end of the number, which lets
    // such text reach the range case below.
    if (text.empty() || end != last) return 0;
    // Out-of-range digits still say which end they lie beyond.
    if (ec == std::errc::result_out_of_range)
        value = text[0] == '-' ? INT64_MIN : INT64_MAX;
    else if (ec != std::errc())
        return 0;
    // Without allowNegative a stored "-5" becomes 0; with it, the same text stays -5.
    const int64_t low = allowNegative ? -UtcClock::kMaxTicks : 0;
    return std::clamp<int64_t>(value, low, UtcClock::kMaxTicks);
}

void DailyRewardManager::Awake() {
    // Nothing below may run for a later instance, or it would load state and subscribe a second
    // time.
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
    // Must come before the time subscription: OnNetworkTime saves, and saving unloaded fields
    // would overwrite the stored claim with zeros.
    LoadState();
    NetworkTimeProvider* clock = NetworkTimeProvider::Instance.Get();
    if (!clock) {
        GameObject* go = GameObject::Create("NetworkTimeProvider");
        clock = go->AddComponent<NetworkTimeProvider>();
    }
    if (clock) {
        timeReady_ = clock->OnTimeReady.Subscribe([this] { OnNetworkTime(); });
        clock->StartWarmupIfNeeded();
    }
    OnStateChanged.Raise();
}

void DailyRewardManager::OnDestroy() {
    timeReady_.Reset();
    // A later instance that is being destroyed must not clear the reference to the first one.
    if (Instance.Get() == this) Instance = nullptr;
}

void DailyRewardManager::Update() {
    // Unscaled time keeps the countdown moving when game time is slowed or stopped. The timer
    // restarts from zero rather than carrying the excess, so an interval of 1 second with frames
    // of 0.3 seconds ticks every 1.2 seconds.
    tickTimer_ += Time::unscaledDeltaTime();
    if (tickTimer_ >= tickInterval) {
        tickTimer_ = 0;
        OnStateChanged.Raise();
    }
}

void DailyRewardManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The last seen moment is updated before the save so that it is stored even if the app
        // never resumes.
        TouchLastSeen();
        SaveState(false);
    } else if (NetworkTimeProvider* clock = NetworkTimeProvider::Instance.Get()) {
        clock->StartWarmupIfNeeded();
    }
}

void DailyRewardManager::OnApplicationQuit() {
    TouchLastSeen();
    SaveState(false);
}

void DailyRewardManager::OnNetworkTime() {
    if (NetworkTimeProvider* clock = NetworkTimeProvider::Instance.Get())
        serverOffsetTicks_ =
            std::clamp<int64_t>(clock->OffsetTicks(), -UtcClock::kMaxTicks, UtcClock::kMaxTicks);
    // Stores the new offset, so the next start can correct the device clock before the network
    // answers.
    SaveState(false);
    OnStateChanged.Raise();
}

void DailyRewardManager::LoadState() {
    lastClaimUtcTicks_ = ParseTicks(Prefs::GetString(KEY_LAST_CLAIM_TICKS, "0"), false);
    lastSeenUtcTicks_ = ParseTicks(Prefs::GetString(KEY_LAST_SEEN_TICKS, "0"), false);
    serverOffsetTicks_ = ParseTicks(Prefs::GetString(KEY_OFFSET_TICKS, "0"), true);
    currentDayIndex_ = 0;
    if (Prefs::HasKey(KEY_DAY_INDEX)) {
        // Reading with two different defaults tells whether an integer is really stored: if both
        // reads agree, it is the stored value. If they differ, the key holds something else and is
        // read as text, where only a complete integer is accepted and anything else leaves day 0.
        const int32_t a = Prefs::GetInt(KEY_DAY_INDEX, INT32_MIN),
                      b = Prefs::GetInt(KEY_DAY_INDEX, INT32_MAX);
        if (a == b) {
            currentDayIndex_ = a;
        } else {
            const std::string text = Prefs::GetString(KEY_DAY_INDEX, "");
            int32_t v = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) currentDayIndex_ = v;
        }
    }
    hasClaimedOnce_ = Prefs::GetInt(KEY_HAS_CLAIMED_ONCE, 0);
    const bool hasSig = Prefs::HasKey(KEY_SIG);
    const std::string sig = Prefs::GetString(KEY_SIG, "");
    // A first run has no signature and only zero values, so it passes without a warning.
    if ((hasSig || lastClaimUtcTicks_ != 0 || currentDayIndex_ != 0) &&
        !ValidateSignature(lastClaimUtcTicks_, currentDayIndex_, hasClaimedOnce_, sig)) {
        Log::Warning("[DailyReward] Signature mismatch ? rewriting signature with stored values.");
        SaveState(false);
    }
    loaded_ = true;
}

std::string DailyRewardManager::MakeSignature(int64_t ticks, int32_t dayIdx, int32_t claimedOnce) const {
    std::string device = Device::deviceUniqueIdentifier();
    if (device.empty()) device = "nodev";
    std::string app = Device::identifier();
    if (app.empty()) app = "noapp";
    // The order and separators are part of the stored format: changing them makes existing
    // signatures mismatch. Ticks 500, day 2 and one claim, with neither identifier available, give
    // "500|2|1|nodev|noapp".
    const std::string message = std::to_string(ticks) + "|" + std::to_string(dayIdx) + "|" +
                                std::to_string(claimedOnce) + "|" + device + "|" + app;
    // A failed computation gives an empty string, which ValidateSignature treats as a mismatch.
    return Hmac::Sha256Base64(signingKey, message).value_or("");
}

bool DailyRewardManager::ValidateSignature(int64_t ticks, int32_t dayIdx, int32_t claimedOnce,
                                           const std::string& sig) const {
    if (sig.empty()) return false;
    const std::string expected = MakeSignature(ticks, dayIdx, claimedOnce);
    return !expected.empty() && expected == sig;
}

void DailyRewardManager::SaveState(bool bumpLastSeen) {
    if (bumpLastSeen) TouchLastSeen();
    // Signed from the same three members that are written below, so the stored values and
    // signature agree.
    const std::string sig = MakeSignature(lastClaimUtcTicks_, currentDayIndex_, hasClaimedOnce_);
    Prefs::SetString(KEY_LAST_CLAIM_TICKS, std::to_string(lastClaimUtcTicks_));
    Prefs::SetInt(KEY_DAY_INDEX, currentDayIndex_);
    Prefs::SetInt(KEY_HAS_CLAIMED_ONCE, hasClaimedOnce_);
    Prefs::SetString(KEY_SIG, sig);
    Prefs::SetString(KEY_OFFSET_TICKS, std::to_string(serverOffsetTicks_));
    Prefs::SetString(KEY_LAST_SEEN_TICKS, std::to_string(lastSeenUtcTicks_));
    Prefs::Save();
}

void DailyRewardManager::TouchLastSeen() {
    // Kept in device time without the offset, which is added when the value is read. The maximum
    // stops it from moving back when the device clock does.
    lastSeenUtcTicks_ = std::max(lastSeenUtcTicks_, ClampTicks(UtcClock::DeviceNow()));
}

void DailyRewardManager::test() {
    for (const char* key :
         {KEY_LAST_CLAIM_TICKS, KEY_LAST_SEEN_TICKS, KEY_DAY_INDEX, KEY_SIG, KEY_HAS_CLAIMED_ONCE})
        Prefs::DeleteKey(key);
    Prefs::Save();
}

int64_t DailyRewardManager::UtcNowSafe() const {
    int64_t now = SaturatingAdd(UtcClock::DeviceNow(), serverOffsetTicks_);
    // The offset is added to both sides, so they compare in the same corrected time. With last
    // seen 1000, device clock 400 and offset 50, the result is 1050 rather than 450.
    if (enableClockRollbackGuard && lastSeenUtcTicks_ > 0)
        now = std::max(now, SaturatingAdd(lastSeenUtcTicks_, serverOffsetTicks_));
    return ClampTicks(now);
}

int64_t DailyRewardManager::GetEffectiveLastClaimTicks() const {
    if (lastClaimUtcTicks_ == 0) return 0;
    if (!enableClockRollbackGuard) return lastClaimUtcTicks_;
    return std::max(lastClaimUtcTicks_,
                    std::max<int64_t>(0, SaturatingAdd(lastSeenUtcTicks_, serverOffsetTicks_)));
}

int64_t DailyRewardManager::CooldownTicks() const {
    // A negative setting counts as no wait.
    const int64_t hours = std::max(0, cooldownHours);
    // Past the last representable moment a longer wait means nothing.
    if (hours > UtcClock::kMaxTicks / UtcClock::kTicksPerHour) return UtcClock::kMaxTicks;
    return hours * UtcClock::kTicksPerHour;
}

bool DailyRewardManager::IsAvailable() const {
    if (!loaded_ || days.empty()) return false;
    // Either mark being zero means never claimed, and the first reward opens without a wait.
    if (hasClaimedOnce_ == 0 || lastClaimUtcTicks_ == 0) return true;
    return UtcNowSafe() >= SaturatingAdd(GetEffectiveLastClaimTicks(), CooldownTicks());
}

int64_t DailyRewardManager::GetRemaining() const {
    if (hasClaimedOnce_ == 0 || lastClaimUtcTicks_ == 0) return 0;
    const int64_t remaining = SaturatingAdd(GetEffectiveLastClaimTicks(), CooldownTicks()) - UtcNowSafe();
    return std::max<int64_t>(0, remaining);
}

int32_t DailyRewardManager::CurrentDayIndex() const {
    // Clamped on reading, because the stored index may come from a longer list: a stored 6 with
    // five days gives 4. An empty list gives 0, so callers must check for days before indexing.
    const int32_t last = std::max(0, static_cast<int32_t>(days.size()) - 1);
    return std::clamp(currentDayIndex_, 0, last);
}

const DailyRewardManager::DayRewardDef* DailyRewardManager::CurrentDef() const {
    if (days.empty()) return nullptr;
    return &days[static_cast<size_t>(CurrentDayIndex())];
}

bool DailyRewardManager::TryClaim() {
    if (!IsAvailable()) return false;
    const DayRewardDef* def = CurrentDef();
    if (!def) return false;
    CoinWallet* wallet = CoinWallet::Instance.Get();
    if (!wallet) {
        // Nothing to pay into: the day stays claimable instead of being used up for nothing.
        Log::Warning("[DailyReward] Cüzdan yok; ödül daha sonra alınabilir.");
        return false;
    }
    wallet->Add(std::max(0, def->coins));
    hasClaimedOnce_ = 1;
    const int32_t count = static_cast<int32_t>(days.size());
    int32_t next = CurrentDayIndex() + 1;
    // With seven days, claiming index 6 gives 7, which wraps to 0 when looping and otherwise stays
    // at 6, so the last day repeats.
    if (next >= count) next = loopAfterLast ? 0 : count - 1;
    currentDayIndex_ = std::clamp(next, 0, std::max(0, count - 1));
    // Recorded in corrected time, the same scale IsAvailable compares against.
    lastClaimUtcTicks_ = UtcNowSafe();
    SaveState(false);
    if (const DayRewardDef* now = CurrentDef()) OnClaimSuccess.Raise(*now);
    OnStateChanged.Raise();
    return true;
}
