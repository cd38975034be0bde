// DailyRewardManager: the daily login reward. A designer list of reward days is walked one day per
// claim; a claim pays that day's coins into the wallet and opens again after `cooldownHours` of
// corrected time: the device's UTC clock plus the network clock's last known offset, never earlier
// than the last time the app went to the background or quit (so turning the clock back does not
// shorten the wait). The state is kept in the preferences store with an HMAC-SHA256 signature;
// a mismatch is reported and re-signed over the stored values, which are kept. The first instance
// survives scene changes; a later one destroys its own object. Times are UTC ticks (100 ns since
// 0001-01-01) unless said otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Texture;
}

class DailyRewardManager : public engine::Behaviour {
public:
    struct DayRewardDef {
        std::string dayName = "Gün 1";
        engine::AssetRef<engine::Texture> icon;
        int32_t coins = 50;  // negative values pay nothing
        std::string description;

        template <class B>
        static void Reflect(B& s) {
            s.Field("dayName", &DayRewardDef::dayName);
            s.Field("icon", &DayRewardDef::icon);
            s.Field("coins", &DayRewardDef::coins);
            s.Field("description", &DayRewardDef::description);
        }
    };

    static constexpr const char* KEY_LAST_CLAIM_TICKS = "DR_LAST_UTC_TICKS";
    static constexpr const char* KEY_LAST_SEEN_TICKS = "DR_LAST_SEEN_UTC_TICKS";
    static constexpr const char* KEY_DAY_INDEX = "DR_DAY_INDEX";
    static constexpr const char* KEY_SIG = "DR_SIG";
    static constexpr const char* KEY_HAS_CLAIMED_ONCE = "DR_HAS_CLAIMED_ONCE";
    static constexpr const char* KEY_OFFSET_TICKS = "DR_OFFSET_TICKS";
    // The signing key used when the scene sets none (22 ASCII characters).
    static constexpr const char* kDefaultSigningKey = "kH-dR3w4rd!s1gn#K3y_22";

    static engine::Ref<DailyRewardManager> Instance;

    std::vector<DayRewardDef> days;
    bool loopAfterLast = true;
    int32_t cooldownHours = 24;
    float tickInterval = 1.0f;  // real seconds between state-changed ticks
    bool enableClockRollbackGuard = true;
    // The signature's key: a setting of the scene, never logged or shown.
    std::string signingKey = kDefaultSigningKey;

    engine::Event<> OnStateChanged;
    engine::Event<const DayRewardDef&> OnClaimSuccess;

    bool IsAvailable() const;
    // Ticks until the next claim; zero when available or never claimed.
    int64_t GetRemaining() const;
    int32_t CurrentDayIndex() const;
    const DayRewardDef* CurrentDef() const;
    // Claims when available and a wallet exists to pay into; false changes nothing.
    [[nodiscard]] bool TryClaim();
    int64_t UtcNowSafe() const;
    int64_t GetEffectiveLastClaimTicks() const;
    void SaveState(bool bumpLastSeen);
    void TouchLastSeen();
    std::string MakeSignature(int64_t ticks, int32_t dayIdx, int32_t claimedOnce) const;
    bool ValidateSignature(int64_t ticks, int32_t dayIdx, int32_t claimedOnce, const std::string& sig) const;
    // Deletes the stored claim state (not the offset) and flushes; memory keeps its state.
    void test();

    int64_t lastClaimUtcTicks() const { return lastClaimUtcTicks_; }
    int64_t lastSeenUtcTicks() const { return lastSeenUtcTicks_; }
    int64_t serverOffsetTicks() const { return serverOffsetTicks_; }
    int32_t hasClaimedOnce() const { return hasClaimedOnce_; }
    bool loaded() const { return loaded_; }

    // A stored tick text as a value: absent, empty or not a decimal integer reads as 0; a value
    // outside the representable moments is clamped into them (`allowNegative` for offsets).
    static int64_t ParseTicks(const std::string& text, bool allowNegative);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LoadState();
    void OnNetworkTime();
    int64_t CooldownTicks() const;

    int64_t lastClaimUtcTicks_ = 0;
    int64_t lastSeenUtcTicks_ = 0;
    int32_t currentDayIndex_ = 0;
    int32_t hasClaimedOnce_ = 0;
    int64_t serverOffsetTicks_ = 0;
    bool loaded_ = false;
    float tickTimer_ = 0;
    engine::Subscription timeReady_;
};
