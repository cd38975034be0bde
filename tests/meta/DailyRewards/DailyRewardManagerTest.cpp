/*
 * Checks the daily reward service from the first claim to the next launch: which day is paid, how
 * long the lock lasts and what is stored. Time passes only when a test pins a new device time, so
 * remaining times can be compared exactly. The tests build the service through Make, and a claim
 * also needs a wallet in the scene. Prefs outlive the service object, so keys written before Make,
 * or left behind before Relaunch, act as the record of an earlier session.
 */
#include "meta/DailyRewards/DailyRewardManager.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/device/Device.h"
#include "engine/device/TestDevice.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/NetworkClock/NetworkTimeProvider.h"
#include "meta/NetworkClock/UtcClock.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int64_t kHour = UtcClock::kTicksPerHour;
constexpr int64_t kMinute = 60 * UtcClock::kTicksPerSecond;

// The date must be a real one, because the optional result is dereferenced directly.
int64_t At(int y, int mo, int d, int h, int mi, int s = 0) {
    return *UtcClock::FromDateTime(y, mo, d, h, mi, s);
}

class DailyReward : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UtcClock::PinDeviceNow(At(2025, 1, 1, 10, 0));
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The pin is shared state and would carry over into other tests. It is released last, so
        // whatever the base teardown runs still sees the pinned time.
        UtcClock::PinDeviceNow(std::nullopt);
    }
    CoinWallet* MakeWallet() { return GameObject::Create("Wallet")->AddComponent<CoinWallet>(); }
    // A daily reward with the given coins per day; its object is kept in `object`.
    DailyRewardManager* Make(std::vector<int32_t> coins, bool loop = true) {
        object = GameObject::Create("DailyReward");
        // The days have to be filled in before the service starts, because the stored day index is
        // clamped to their number.
        object->SetActive(false);
        auto* m = object->AddComponent<DailyRewardManager>();
        for (size_t i = 0; i < coins.size(); ++i) {
            DailyRewardManager::DayRewardDef d;
            d.dayName = "Gün " + std::to_string(i + 1);
            d.coins = coins[i];
            m->days.push_back(d);
        }
        m->loopAfterLast = loop;
        object->SetActive(true);
        return m;
    }
    // Destroys the service as a quitting app does, then makes a new one (the next launch).
    DailyRewardManager* Relaunch(std::vector<int32_t> coins, bool loop = true) {
        // Removes the old service at once, without waiting for a frame, so it is gone before the
        // new one starts. Prefs are left alone, and pointers to the old service are no longer
        // valid.
        DestroyImmediate(object);
        return Make(std::move(coins), loop);
    }
    GameObject* object = nullptr;
};

TEST_F(DailyReward, TheFirstClaimPaysDayOneAndLocksForTheCooldown) {
    CoinWallet* wallet = MakeWallet();
    DailyRewardManager* m = Make({50, 75, 100});
    EXPECT_TRUE(m->IsAvailable());
    EXPECT_EQ(m->GetRemaining(), 0);
    ASSERT_TRUE(m->TryClaim());
    EXPECT_EQ(wallet->Coins(), 50);
    // The index counts from zero and names the day to be paid next, so 1 after the first claim
    // means day two.
    EXPECT_EQ(m->CurrentDayIndex(), 1);
    EXPECT_EQ(Prefs::GetInt("DR_DAY_INDEX"), 1);
    EXPECT_EQ(Prefs::GetString("DR_LAST_UTC_TICKS"), std::to_string(At(2025, 1, 1, 10, 0)));
    // The full default cooldown, because the pinned clock hasn't moved since the claim.
    EXPECT_EQ(m->GetRemaining(), 24 * kHour);
    EXPECT_FALSE(m->IsAvailable());
    EXPECT_FALSE(m->TryClaim());
    EXPECT_EQ(wallet->Coins(), 50);
}

// Five claims on three days read the indexes 0, 1, 2, 0, 1 when looping and 0, 1, 2, 2, 2 when
// staying on the last day.
TEST_F(DailyReward, TheWalkLoopsOrStaysOnTheLastDay) {
    const std::pair<bool, std::vector<int32_t>> cases[] = {{true, {50, 75, 100, 50, 75}},
                                                           {false, {50, 75, 100, 100, 100}}};
    for (const auto& [loop, paid] : cases) {
        SCOPED_TRACE(loop ? "looping" : "staying");
        // Without this the second case would start from the day index and claim time left by the
        // first.
        Prefs::DeleteAll();
        CoinWallet* wallet = MakeWallet();
        DailyRewardManager* m = Make({50, 75, 100}, loop);
        std::vector<int32_t> seen;
        for (int day = 0; day < 5; ++day) {
            UtcClock::PinDeviceNow(At(2025, 1, 1 + day * 3, 10, 0));  // missed days do not reset the walk
            const int32_t before = wallet->Coins();
            ASSERT_TRUE(m->TryClaim());
            seen.push_back(wallet->Coins() - before);
        }
        EXPECT_EQ(seen, paid);
        DestroyImmediate(object);
        // Removed together with the service so that the next case starts with a wallet of its own.
        DestroyImmediate(&wallet->gameObject());
    }
}

TEST_F(DailyReward, BackgroundTimeFloorsTheCooldownAndATurnedBackClockGainsNothing) {
    MakeWallet();
    DailyRewardManager* m = Make({50, 75});
    ASSERT_TRUE(m->TryClaim());  // 10:00
    UtcClock::PinDeviceNow(At(2025, 1, 1, 10, 30));
    engine().SendApplicationPause(true);
    EXPECT_EQ(Prefs::GetString("DR_LAST_SEEN_UTC_TICKS"), std::to_string(At(2025, 1, 1, 10, 30)));
    UtcClock::PinDeviceNow(At(2025, 1, 2, 10, 5));
    engine().SendApplicationPause(false);
    EXPECT_FALSE(m->IsAvailable()) << "the cooldown runs from the background time";
    // The claim was at 10:00, but the app was last seen at 10:30, and the later of the two starts
    // the cooldown. It ends on 2 January at 10:30, which is 25 minutes after 10:05.
    EXPECT_EQ(m->GetRemaining(), 25 * kMinute);
    UtcClock::PinDeviceNow(At(2025, 1, 2, 10, 30));
    EXPECT_TRUE(m->IsAvailable());

    // The device clock turned back two days while in the background.
    ASSERT_TRUE(m->TryClaim());  // 2 Jan 10:30
    // Stores 2 January 10:30 as the last-seen time, the floor for the clock that is turned back
    // next.
    engine().SendApplicationPause(true);
    UtcClock::PinDeviceNow(At(2024, 12, 31, 10, 30));
    engine().SendApplicationPause(false);
    EXPECT_EQ(m->UtcNowSafe(), At(2025, 1, 2, 10, 30)) << "the corrected now is the last-seen time";
    EXPECT_EQ(m->GetRemaining(), 24 * kHour);
    UtcClock::PinDeviceNow(At(2025, 1, 2, 12, 30));
    // The device clock has passed the floor again, so it counts as it is: two hours of the 24 are
    // gone.
    EXPECT_EQ(m->GetRemaining(), 22 * kHour);
}

TEST_F(DailyReward, ANetworkOffsetMovesAvailabilityAndIsStored) {
    MakeWallet();
    DailyRewardManager* m = Make({50});
    ASSERT_TRUE(m->TryClaim());
    ASSERT_TRUE(NetworkTimeProvider::Instance) << "the service makes a network clock when there is none";
    EXPECT_EQ(NetworkTimeProvider::Instance->gameObject().name(), "NetworkTimeProvider");
    int changes = 0;
    Subscription s = m->OnStateChanged.Subscribe([&] { ++changes; });
    // The server is one hour ahead of the device. The difference is kept as an offset and added to
    // later device times.
    NetworkTimeProvider::Instance->ApplyServerTime(UtcClock::DeviceNow() + kHour);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Prefs::GetString("DR_OFFSET_TICKS"), std::to_string(kHour));
    // 9:00 on the device plus the one-hour offset is 10:00, exactly 24 hours after the claim.
    UtcClock::PinDeviceNow(At(2025, 1, 2, 9, 0));
    EXPECT_TRUE(m->IsAvailable());
    // Stored, so it applies on a launch without network too.
    m = Relaunch({50});
    EXPECT_EQ(m->serverOffsetTicks(), kHour);
    EXPECT_TRUE(m->IsAvailable());
}

// The wallet is looked for before anything is stored. A refused claim leaves no claim time behind,
// so the same day can be claimed as soon as a wallet exists.
TEST_F(DailyReward, WithoutAWalletTheClaimIsRefusedAndTheDayKept) {
    DailyRewardManager* m = Make({50, 75});
    EXPECT_FALSE(m->TryClaim());
    EXPECT_TRUE(m->IsAvailable());
    EXPECT_EQ(m->CurrentDayIndex(), 0);
    EXPECT_FALSE(Prefs::HasKey("DR_LAST_UTC_TICKS"));
    CoinWallet* wallet = MakeWallet();
    ASSERT_TRUE(m->TryClaim());
    EXPECT_EQ(wallet->Coins(), 50);
}

// A negative amount is paid as zero, yet the claim succeeds and moves on to the next day.
TEST_F(DailyReward, NegativeCoinsPayNothingButAdvanceAndNoDaysNeverOpen) {
    CoinWallet* wallet = MakeWallet();
    DailyRewardManager* m = Make({-5, 10});
    ASSERT_TRUE(m->TryClaim());
    EXPECT_EQ(wallet->Coins(), 0);
    EXPECT_EQ(m->CurrentDayIndex(), 1);
    // The stored index is still 1 here, but with no days there is nothing it could point to.
    m = Relaunch({});
    EXPECT_FALSE(m->IsAvailable());
    EXPECT_EQ(m->CurrentDef(), nullptr);
    EXPECT_FALSE(m->TryClaim());
}

// Fixes the exact result for known input. If the way of signing changes, records stored earlier no
// longer match and are handled as in the tampered record test. The arguments are the last claim
// time, the day index and the claimed-once flag.
TEST_F(DailyReward, TheSignatureMatchesFixedVectors) {
    DailyRewardManager* m = Make({50});
    EXPECT_EQ(m->MakeSignature(At(2025, 1, 1, 10, 0), 1, 1), "dgJHt4XSQ0K5C+FI8/1TZ+54ohS9YduXco6/lY36E/A=");
    EXPECT_TRUE(
        m->ValidateSignature(At(2025, 1, 1, 10, 0), 1, 1, "dgJHt4XSQ0K5C+FI8/1TZ+54ohS9YduXco6/lY36E/A="));
    // Only the day index differs, which is enough to make the signature fail.
    EXPECT_FALSE(
        m->ValidateSignature(At(2025, 1, 1, 10, 0), 2, 1, "dgJHt4XSQ0K5C+FI8/1TZ+54ohS9YduXco6/lY36E/A="));
    EXPECT_FALSE(m->ValidateSignature(0, 0, 0, ""));
    // The device and package ids are part of what is signed, so the same three arguments give
    // another result on this device.
    auto* device = Device::Install(std::make_unique<TestDevice>());
    device->deviceId = "";
    device->application.packageId = "";
    EXPECT_EQ(m->MakeSignature(At(2025, 1, 1, 10, 0), 1, 1), "x6eecnNnTGKf6W5arnHSfynjhOKe0hiCCsXQeAXjdN4=");
    m->signingKey = "another key";
    EXPECT_NE(m->MakeSignature(At(2025, 1, 1, 10, 0), 1, 1), "x6eecnNnTGKf6W5arnHSfynjhOKe0hiCCsXQeAXjdN4=");
}

TEST_F(DailyReward, ATamperedRecordIsReportedResignedAndKeptWithoutShowingTheKey) {
    // The record is written before the service exists, so it is read in the normal way at start.
    Prefs::SetString("DR_LAST_UTC_TICKS", std::to_string(At(2024, 12, 31, 10, 0)));
    Prefs::SetInt("DR_DAY_INDEX", 3);
    Prefs::SetInt("DR_HAS_CLAIMED_ONCE", 1);
    Prefs::SetString("DR_SIG", "forged");
    LogCapture log;
    DailyRewardManager* m = Make({1, 2, 3, 4, 5});
    EXPECT_TRUE(log.Contains("[DailyReward] Signature mismatch ? rewriting signature with stored values."));
    // The stored values win over the signature: day and claim time are kept, and only the
    // signature is written anew.
    EXPECT_EQ(m->CurrentDayIndex(), 3);
    EXPECT_EQ(m->lastClaimUtcTicks(), At(2024, 12, 31, 10, 0));
    EXPECT_EQ(Prefs::GetString("DR_SIG"), m->MakeSignature(At(2024, 12, 31, 10, 0), 3, 1));
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(DailyRewardManager::kDefaultSigningKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("0123456789abcdef"), std::string::npos)
            << "no part of the message: " << line.text;
    }
    log.Clear();
    // The signature rewritten above is what this second start reads.
    Relaunch({1, 2, 3, 4, 5});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a good signature loads quietly";
}

TEST_F(DailyReward, StoredTicksAreReadSafely) {
    const int64_t max = UtcClock::kMaxTicks;
    // The upper bound in both modes. Text beyond it is cut to this value rather than treated as
    // unreadable.
    struct Case {
        // The expected claim comes from reading without negatives, where anything below zero
        // becomes 0. The expected offset allows them, down to -max. Text with a stray letter or a
        // leading space counts as unreadable and gives 0, not the number inside it.
        const char* text;
        int64_t claim;
        int64_t offset;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"12x", 0, 0},
        {" 5", 0, 0},
        {"-5", 0, -5},
        {"9223372036854775807", max, max},
        {"99999999999999999999999", max, max},
        {"-9223372036854775808", 0, -max},
        {"638713224000000000", 638713224000000000, 638713224000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyRewardManager::ParseTicks(c.text, false), c.claim) << c.text;
        EXPECT_EQ(DailyRewardManager::ParseTicks(c.text, true), c.offset) << c.text;
    }
    // Extreme stored values: no overflow anywhere in the arithmetic (the sanitizer watches).
    MakeWallet();
    Prefs::SetString("DR_LAST_UTC_TICKS", "9223372036854775807");
    Prefs::SetString("DR_LAST_SEEN_UTC_TICKS", "9223372036854775807");
    Prefs::SetString("DR_OFFSET_TICKS", "9223372036854775807");
    // Stored as text although the service itself writes a number. With two days the value is
    // clamped to the last index, 1.
    Prefs::SetString("DR_DAY_INDEX", "2147483647");
    Prefs::SetInt("DR_HAS_CLAIMED_ONCE", 1);
    DailyRewardManager* m = Make({5, 6});
    // Raised after the start, so the remaining time is worked out from an extreme cooldown and
    // extreme stored times together.
    m->cooldownHours = 2147483647;
    EXPECT_EQ(m->CurrentDayIndex(), 1) << "the text form of the day index is read too, and clamped";
    EXPECT_FALSE(m->IsAvailable());
    EXPECT_GE(m->GetRemaining(), 0);
    EXPECT_LE(m->UtcNowSafe(), max);
}

TEST_F(DailyReward, TheTestOperationForgetsTheClaimButNotTheOffset) {
    MakeWallet();
    DailyRewardManager* m = Make({50});
    ASSERT_TRUE(m->TryClaim());
    // Deletes the stored claim but leaves the running service as it is, which is why it is still
    // locked below.
    m->test();
    for (const char* key :
         {"DR_LAST_UTC_TICKS", "DR_LAST_SEEN_UTC_TICKS", "DR_DAY_INDEX", "DR_SIG", "DR_HAS_CLAIMED_ONCE"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_TRUE(Prefs::HasKey("DR_OFFSET_TICKS"));
    EXPECT_FALSE(m->IsAvailable()) << "memory keeps its state until the next launch";
}

}  // namespace
